// The main dialog's window: start state, keys, layout, system menu and the
// version box, as the Qt widgets hold them.
// Linux only: these read the Qt widgets and send Qt's own key events; what both
// systems show is tested in main_dialog_test.cpp.
#include "dialog_harness.h"
#include "qt/qt_widgets.h"
#include "file_dialog.h"
#include "message_box.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "shell_execute.h"
#include "tolmira_dlg.h"
#include "version_dlg.h"
#include "wait.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records every file dialog, shell open and message box the dialog asks for.
class MainDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetFileDialogHook([this](const FileDialogRequest&) -> std::optional<std::string> {
            ++fileDialogs;
            return std::nullopt;
        });
        SetShellExecuteHook([this](const ShellExecuteRequest&) {
            ++shellOpens;
            return true;
        });
        SetMessageBoxHook([this](const MessageBoxRequest&) {
            ++messageBoxes;
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetFileDialogHook(nullptr);
        SetShellExecuteHook(nullptr);
        SetMessageBoxHook(nullptr);
    }

    int fileDialogs = 0;
    int shellOpens = 0;
    int messageBoxes = 0;
};

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

std::string LabelText(int id)
{
    return Control<QLabel>(id)->text().toStdString();
}

TEST_F(MainDialogTest, StartState)
{
    CTolmiraDlg dialog;
    const int result = RunModal(dialog, [&] {
        QWidget* window = ModalWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), Text("Tolmira "));
        EXPECT_FALSE(window->windowIcon().isNull());

        EXPECT_EQ(Control<QComboBox>(IDC_INTERVAL_COMBO)->currentText(), Text("0"));
        EXPECT_EQ(Control<QComboBox>(IDC_CENTS_COMBO)->currentText(), Text("0ｾﾝﾄ"));
        EXPECT_EQ(Control<QComboBox>(IDC_DIRECTION_COMBO)->currentText(), Text("上げる"));
        for (int id : {IDC_RATIO_LABEL, IDC_STATUS, IDC_PERCENT_LABEL})
            EXPECT_TRUE(Control<QLabel>(id)->text().isEmpty()) << id;
        for (int id : {IDC_INPUT_EDIT, IDC_OUTPUT_EDIT})
            EXPECT_TRUE(Control<QLineEdit>(id)->text().isEmpty()) << id;
        auto* bar = Control<QProgressBar>(IDC_PROGRESS);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 100);
        EXPECT_TRUE(Control<QPushButton>(IDC_RUN)->isEnabled());
        EXPECT_EQ(dialog.m_ratio.str(), "1");
        EXPECT_FALSE(dialog.m_busy);
        EXPECT_EQ(window->focusWidget(), Control<QPushButton>(IDOK));

        // The combo boxes hold the initialisation data's items in record order.
        const char* intervals[] = {"0",   "半音", "2度",  "短3度", "長3度", "4度",   "増4度",
                                   "5度", "短6度", "長6度", "短7度", "長7度", "ｵｸﾀｰﾌﾞ"};
        auto* interval = Control<QComboBox>(IDC_INTERVAL_COMBO);
        ASSERT_EQ(interval->count(), 13);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(interval->itemText(i), Text(intervals[i]));
        auto* direction = Control<QComboBox>(IDC_DIRECTION_COMBO);
        ASSERT_EQ(direction->count(), 2);
        EXPECT_EQ(direction->itemText(1), Text("下げる"));
        auto* cents = Control<QComboBox>(IDC_CENTS_COMBO);
        ASSERT_EQ(cents->count(), 4);
        EXPECT_EQ(cents->itemText(3), Text("75ｾﾝﾄ"));

        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The control members are detached with the window.
    EXPECT_EQ(dialog.m_progress.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.m_runButton.GetSafeHwnd(), nullptr);
}

TEST_F(MainDialogTest, SpaceOnTheFocusedQuitButtonEndsTheDialog)
{
    CTolmiraDlg dialog;
    const int result = RunModal(dialog, [&] { Type(ModalWindow()->focusWidget(), Qt::Key_Space); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(messageBoxes, 0);
}

// In an open list Enter (both) and Esc reach the key filter too: the list
// stays open and keeps what the arrows selected.
TEST_F(MainDialogTest, EnterAndEscDoNothingInAnOpenList)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        auto* combo = Control<QComboBox>(IDC_INTERVAL_COMBO);
        combo->setFocus();
        combo->showPopup();
        QWidget* list = combo->view();
        ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }, SpinEvents));
        Type(list, Qt::Key_Down);
        Type(list, Qt::Key_Down);
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            Type(list, key);
            QTest::qWait(10);
            EXPECT_TRUE(list->isVisible()) << key;
            EXPECT_EQ(combo->currentIndex(), 2) << key;
        }
        EXPECT_EQ(LabelText(IDC_RATIO_LABEL).rfind("2度と0ｾﾝﾄ 上げる", 0), 0u);
        combo->hidePopup();
        dialog.EndDialog(IDCANCEL);
    });
}

// A control's pixel rectangle, pinned for the dialog font at 12 pixels (base
// units 7 x 13): the template's dialog units times 7 / 4 across and 13 / 8 down,
// each edge rounded to nearest.
struct PinnedRect {
    int row;   // 1-based template row
    QRect rect;
};

void ExpectPinnedLayout(QWidget* window, const DialogTemplate& dialogTemplate, QSize size,
                        const std::vector<PinnedRect>& pins)
{
    const QFont font = window->font();
    EXPECT_EQ(QFontInfo(font).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(font).pixelSize(), 12);
    EXPECT_EQ(window->size(), size);
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QMenu*>(child))
            controls << child;
    ASSERT_EQ(controls.size(), static_cast<int>(dialogTemplate.controlCount));
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i)
        EXPECT_EQ(controls[static_cast<int>(i)]->objectName(),
                  QString::number(dialogTemplate.controls[i].id));
    for (const PinnedRect& pin : pins) {
        QWidget* control = controls[pin.row - 1];
        if (qobject_cast<QComboBox*>(control)) {
            // The closed box keeps its font's height; the template's is the list's.
            EXPECT_EQ(control->pos(), pin.rect.topLeft()) << "row " << pin.row;
            EXPECT_EQ(control->width(), pin.rect.width()) << "row " << pin.row;
        } else {
            EXPECT_EQ(control->geometry(), pin.rect) << "row " << pin.row;
        }
    }
}

TEST_F(MainDialogTest, ControlsSitOnTheirTemplateRectangles)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        ExpectPinnedLayout(ModalWindow(), kMainDialogTemplate, QSize(446, 351),
                           {{1, QRect(128, 293, 75, 36)},    // 73, 180, 43 x 22
                            {2, QRect(18, 47, 347, 26)},     // 10, 29, 198 x 16
                            {8, QRect(18, 166, 75, 144)},    // 10, 102, 43 x 89
                            {18, QRect(284, 250, 47, 23)}}); // 162, 154, 27 x 14
        Later([] {
            ExpectPinnedLayout(ModalWindow(), kVersionBoxTemplate, QSize(401, 91),
                               {{1, QRect(12, 21, 32, 32)},      // the icon's own size
                                {4, QRect(271, 34, 88, 23)}});   // 155, 21, 50 x 14
            Control<QPushButton>(IDOK)->click();
        });
        Control<QPushButton>(IDC_ABOUT)->click();
        dialog.EndDialog(IDCANCEL);
    });
}

QMenu* SystemMenu(QWidget* window)
{
    return window->findChild<QMenu*>("systemMenu", Qt::FindDirectChildrenOnly);
}

// The menu's own entries are this backend's (on Windows the system's, in its
// language): Close, in the dialog font's language, then the version entry.
TEST_F(MainDialogTest, SystemMenuHasCloseAndTheVersionEntry)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        QMenu* menu = SystemMenu(ModalWindow());
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_EQ(actions[0]->text(), Text("閉じる(&C)\tAlt+F4"));
        EXPECT_TRUE(actions[1]->isSeparator());
        dialog.EndDialog(IDCANCEL);
    });
}

// The window's close (close box, the menu's Close) cancels at once, without a
// question, also while a conversion runs.
TEST_F(MainDialogTest, CloseEndsWithCancel)
{
    for (bool fromMenu : {false, true}) {
        CTolmiraDlg dialog;
        const int result = RunModal(dialog, [&] {
            QWidget* window = ModalWindow();
            dialog.m_busy = true;
            if (fromMenu)
                SystemMenu(window)->actions()[0]->trigger();
            else
                window->close();
        });
        EXPECT_EQ(result, IDCANCEL) << fromMenu;
    }
    EXPECT_EQ(messageBoxes, 0);
}

TEST_F(MainDialogTest, VersionBoxClosesWithOkEnterEscAndCloseBox)
{
    struct Road {
        const char* name;
        std::function<void(QWidget*)> close;
        int result;
    };
    const Road roads[] = {
        {"OK", [](QWidget*) { Control<QPushButton>(IDOK)->click(); }, IDOK},
        {"Enter", [](QWidget*) { Type(Control<QPushButton>(IDOK), Qt::Key_Return); }, IDOK},
        {"Esc", [](QWidget*) { Type(Control<QPushButton>(IDOK), Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](QWidget* box) { box->close(); }, IDCANCEL},
    };
    for (const Road& road : roads) {
        CVersionDlg box;
        EXPECT_EQ(RunModal(box, [&] { road.close(ModalWindow()); }), road.result) << road.name;
    }
}

} // namespace
