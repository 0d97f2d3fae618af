// The main dialog's window as the Qt widgets hold it: the keys of an open
// list's own window, the font and the widgets' order, and the system menu of
// this backend's own.
// Linux only: these read the Qt widgets and send Qt's own key events; what both
// systems show is tested in main_dialog_test.cpp.
#include "conversion_start.h"
#include "dialog_harness.h"
#include "qt/qt_widgets.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "system_dialog_hooks.h"
#include "tolmira_dlg.h"
#include "version_dlg.h"
#include "wait.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every file dialog, shell open and message box the dialog asks for is
// recorded (none is expected).
class MainDialogTest : public testing::Test {
protected:
    SystemDialogHooks hooks;
};

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

std::string LabelText(int id)
{
    return Control<QLabel>(id)->text().toStdString();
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

// The dialog font is the template's stand-in IPAPGothic at 12 pixels (9
// points at 96 dots per inch), the window has the template's size in its base
// units (7 x 13), and the controls are the window's children in template order.
void ExpectFontSizeAndOrder(QWidget* window, const DialogTemplate& dialogTemplate, QSize size)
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
}

TEST_F(MainDialogTest, FontSizeAndControlOrder)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        ExpectFontSizeAndOrder(ModalWindow(), kMainDialogTemplate, QSize(446, 351));
        Later([] {
            ExpectFontSizeAndOrder(ModalWindow(), kVersionBoxTemplate, QSize(401, 91));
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

// The menu's Close cancels at once, without a question, also while a
// conversion starts.
TEST_F(MainDialogTest, MenusCloseEndsWithCancel)
{
    const TempDir dir;
    CTolmiraDlg dialog;
    const int result = RunModal(dialog, [&] {
        StartConversion(dir);
        SystemMenu(ModalWindow())->actions()[0]->trigger();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(hooks.Asked(), 0u);
}

// Alt+F4 is the window's close command, as the close box gives it, from any
// control and also while a conversion starts: the dialog ends with IDCANCEL at
// once. In the version box it ends that box alone; in an open list it closes
// the list. (Under Wine the harness's posted Alt+F4 reaches no close command,
// so this is tested here.)
TEST_F(MainDialogTest, AltF4ClosesTheDialogOnce)
{
    constexpr int kStillOpen = 77;
    for (int id : {IDOK, IDC_INPUT_EDIT, IDC_INTERVAL_COMBO, IDC_RUN}) {
        const TempDir dir;
        CTolmiraDlg dialog;
        const int result = RunModal(dialog, [&] {
            StartConversion(dir);
            PressKey(id, VK_F4, kWithAlt);
        });
        EXPECT_EQ(result, IDCANCEL) << id;
    }
    CTolmiraDlg dialog;
    const int result = RunModal(dialog, [&] {
        CVersionDlg box;
        Later([&] { PressKey(IDOK, VK_F4, kWithAlt); });
        EXPECT_EQ(box.DoModal(), IDCANCEL);
        ASSERT_EQ(TextOf(0), "Tolmira ");   // the main dialog stays
        OpenList(IDC_CENTS_COMBO);
        PressKey(IDC_CENTS_COMBO, VK_F4, kWithAlt);
        EXPECT_FALSE(IsListOpen(IDC_CENTS_COMBO));
        ASSERT_EQ(TextOf(0), "Tolmira ");
        dialog.EndDialog(kStillOpen);
    });
    EXPECT_EQ(result, kStillOpen);
    EXPECT_EQ(hooks.Asked(), 0u);
}

} // namespace
