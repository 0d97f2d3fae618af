// What a screen reader gets of the main dialog and the version box, read
// through Qt's accessibility interfaces: names, roles, label relations,
// actions, value texts, and the events of a run.
// Linux only: these read Qt's interfaces; what both systems' accessibility
// gives is tested in accessibility_test.cpp.
#include "dialog_harness.h"
#include "qt/qt_widgets.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"
#include "version_dlg.h"
#include "wait.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// The status line's role: a notification, which screen readers speak as it
// shows, where the toolkit has no announcements.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
constexpr QAccessible::Role kStatusRole = QAccessible::StatusBar;
#else
constexpr QAccessible::Role kStatusRole = QAccessible::Notification;
#endif

QAccessibleInterface* InterfaceOf(int id)
{
    QWidget* control = Control<QWidget>(id);
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
}

std::string Text(QAccessibleInterface* iface, QAccessible::Text which)
{
    return iface->text(which).toStdString();
}

QStringList Actions(QAccessibleInterface* iface)
{
    QAccessibleActionInterface* actions = iface->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// Every control as a screen reader reads it right after start: its role, its
// name (containing its visible text), its value; no two alike; no shortcut
// that the dialog swallows; the read-only bar without actions or a settable
// value; each edit labelled by its static.
TEST(Accessibility, EveryControlIsToldApart)
{
    const struct {
        int id;
        QAccessible::Role role;
        const char* name;
        const char* value;
        const char* label;   // the static labelling it, or null
    } controls[] = {
        {IDOK, QAccessible::Button, "終了する", "", nullptr},
        {IDC_INPUT_EDIT, QAccessible::EditableText, "入力WAVファイル", "", "入力WAVファイル"},
        {IDC_OUTPUT_EDIT, QAccessible::EditableText, "出力WAVファイル", "", "出力WAVファイル"},
        {IDC_BROWSE_INPUT, QAccessible::Button, "入力WAVファイルを参照", "", nullptr},
        {IDC_BROWSE_OUTPUT, QAccessible::Button, "出力WAVファイルを参照", "", nullptr},
        {IDC_INTERVAL_COMBO, QAccessible::ComboBox, "音程", "0", nullptr},
        {IDC_DIRECTION_COMBO, QAccessible::ComboBox, "上げ下げ", "上げる", nullptr},
        {IDC_CENTS_COMBO, QAccessible::ComboBox, "セント", "0ｾﾝﾄ", nullptr},
        {IDC_PROGRESS, QAccessible::ProgressBar, "進行状況", "0%", nullptr},
        {IDC_RUN, QAccessible::Button, "実行", "", nullptr},
        {IDC_ABOUT, QAccessible::Button, "about", "", nullptr},
        {IDC_LISTEN, QAccessible::Button, "試聴する", "", nullptr},
        {IDC_STATUS, kStatusRole, "", "", nullptr},
        {IDC_PERCENT_LABEL, QAccessible::StaticText, "進捗率", "", nullptr},
    };
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        std::set<std::string> names;
        for (const auto& c : controls) {
            QAccessibleInterface* iface = InterfaceOf(c.id);
            ASSERT_NE(iface, nullptr) << c.id;
            EXPECT_EQ(iface->role(), c.role) << c.id;
            const std::string name = Text(iface, QAccessible::Name);
            EXPECT_EQ(name, c.name) << c.id;
            if (c.role == QAccessible::Button) {
                EXPECT_NE(name.find(TextOf(c.id)), std::string::npos)
                    << c.id << ": the name holds the visible text";
            }
            if (!name.empty()) {
                EXPECT_TRUE(names.insert(name).second) << c.id << ": name '" << name << "' twice";
            }
            EXPECT_EQ(Text(iface, QAccessible::Value), c.value) << c.id;
            if (c.role == QAccessible::ComboBox || c.role == kStatusRole) {
                // What a screen reader reads as a list's item and the status line's text.
                QAccessibleTextInterface* text = iface->textInterface();
                ASSERT_NE(text, nullptr) << c.id;
                EXPECT_EQ(text->text(0, text->characterCount()).toStdString(),
                          c.role == kStatusRole ? "" : c.value)
                    << c.id;
            }
            EXPECT_EQ(Text(iface, QAccessible::Accelerator), "") << c.id;
            if (QAccessibleActionInterface* actions = iface->actionInterface()) {
                for (const QString& action : actions->actionNames())
                    EXPECT_TRUE(actions->keyBindingsForAction(action).isEmpty())
                        << c.id << " " << action.toStdString();
            }
            std::vector<std::string> labels;
            for (const auto& [other, relation] : iface->relations(QAccessible::Label))
                labels.push_back(other->text(QAccessible::Name).toStdString());
            EXPECT_EQ(labels, c.label ? std::vector<std::string>{c.label}
                                      : std::vector<std::string>{})
                << c.id;
        }
        QAccessibleInterface* bar = InterfaceOf(IDC_PROGRESS);
        EXPECT_EQ(bar->valueInterface(), nullptr);
        EXPECT_EQ(Actions(bar), QStringList());
        EXPECT_EQ(Actions(InterfaceOf(IDC_RUN)).first(), QAccessibleActionInterface::pressAction());
        EXPECT_EQ(Actions(InterfaceOf(IDC_CENTS_COMBO)).first(),
                  QAccessibleActionInterface::showMenuAction());
        dialog.EndDialog(IDCANCEL);
    });
}

// The version box lets Enter press its OK button, so that button tells of it.
TEST(Accessibility, DefaultButtonTellsOfEnterWhereTheDialogLetsItThrough)
{
    CVersionDlg box;
    RunModal(box, [&] {
        QAccessibleInterface* ok = InterfaceOf(IDOK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(Text(ok, QAccessible::Name), "OK");
        EXPECT_EQ(Text(ok, QAccessible::Accelerator), "Enter");
        EXPECT_EQ(ok->actionInterface()->keyBindingsForAction(
                      QAccessibleActionInterface::pressAction()),
                  QStringList{"Enter"});
        box.EndDialog(IDOK);
    });
}

// Pressing the press action of a button clicks it, as a screen reader's
// "activate" does: the run button refuses a run without files.
TEST(Accessibility, PressActionClicksTheButton)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        InterfaceOf(IDC_RUN)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(TextOf(IDC_STATUS), "ファイルが未指定です");
        dialog.EndDialog(IDCANCEL);
    });
}

// What the toolkit reports while the dialog runs.
struct Reported {
    QObject* object;
    QAccessible::Event type;
    std::string text;   // the object's name then, the text inserted, or an announcement's message
    int child;
};
std::vector<Reported> g_reported;

void RecordEvent(QAccessibleEvent* event)
{
    std::string text;
    if (event->type() == QAccessible::NameChanged || event->type() == QAccessible::ObjectShow)
        text = event->accessibleInterface()->text(QAccessible::Name).toStdString();
    if (event->type() == QAccessible::TextUpdated)
        text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted().toStdString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        text = static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString();
#endif
    g_reported.push_back({event->object(), event->type(), text, event->child()});
}

// A refused run, a run that succeeds and one that fails, through the dialog's
// run handlers as the job's callbacks call them: each status text is told once
// as it appears (the event screen readers speak), the percent text's hundred
// changes not at all; the bar tells its position as text.
// The toolkit reports events only while the accessibility bus is on: this test
// runs in that session (scripts/in_a11y_session.sh, the ctest entry
// AccessibilityEvents), and is skipped elsewhere.
TEST(AccessibilityEvents, StatusChangesAreToldOnceEachAndThePercentIsQuiet)
{
    if (!std::getenv("IN_A11Y_SESSION"))
        GTEST_SKIP() << "needs the accessibility bus: run in scripts/in_a11y_session.sh";
    ASSERT_TRUE(WaitFor([] { return QAccessible::isActive(); }, SpinEvents));
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(RecordEvent);
    CTolmiraDlg dialog;
    std::vector<std::string> told, changed;
    int percentEvents = 0;
    RunModal(dialog, [&] {
        g_reported.clear();   // what the dialog's making reported
        Click(IDC_RUN);
        for (int result : {0, 1}) {
            dialog.StartProgress();
            for (int percent = 1; percent < 100; ++percent)
                dialog.UpdateProgress(" " + std::to_string(percent));
            EXPECT_EQ(Text(InterfaceOf(IDC_PROGRESS), QAccessible::Value), "99%");
            dialog.FinishProgress(result);
            EXPECT_EQ(Text(InterfaceOf(IDC_PROGRESS), QAccessible::Description),
                      result == 0 ? "100%" : "99%");
        }
        QObject* status = Control<QWidget>(IDC_STATUS);
        QObject* percent = Control<QWidget>(IDC_PERCENT_LABEL);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const QAccessible::Event spoken = QAccessible::Announcement;
#else
        const QAccessible::Event spoken = QAccessible::ObjectShow;
#endif
        for (const Reported& r : g_reported) {
            if (r.object == status && r.type == spoken)
                told.push_back(r.text);
            if (r.object == status && r.type == QAccessible::TextUpdated)
                changed.push_back(r.text);
            if (r.object == percent && r.type == QAccessible::NameChanged)
                ++percentEvents;
        }
        dialog.EndDialog(IDCANCEL);
    });
    QAccessible::installUpdateHandler(before);
    const std::vector<std::string> shown{"ファイルが未指定です", "変換中です...",
                                         "ストレッチが終了しました", "変換中です...",
                                         "ストレッチが失敗しました"};
    EXPECT_EQ(told, shown);
    EXPECT_EQ(changed, shown);
    EXPECT_EQ(percentEvents, 0);
}

// A list's chosen item, changed by keys while the list is closed: each change
// is told as a text change carrying the item, and as the focus on the open
// list's item, which a screen reader speaks; a change made by the program
// while the list has no focus is only a text change.
TEST(AccessibilityEvents, ListChoicesAreToldAsTheKeysMakeThem)
{
    if (!std::getenv("IN_A11Y_SESSION"))
        GTEST_SKIP() << "needs the accessibility bus: run in scripts/in_a11y_session.sh";
    ASSERT_TRUE(WaitFor([] { return QAccessible::isActive(); }, SpinEvents));
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(RecordEvent);
    CTolmiraDlg dialog;
    std::vector<std::string> changed;
    std::vector<int> focused;
    RunModal(dialog, [&] {
        auto* list = Control<QComboBox>(IDC_INTERVAL_COMBO);
        g_reported.clear();
        for (WPARAM key : {VK_DOWN, VK_DOWN, VK_UP})
            PressKey(IDC_INTERVAL_COMBO, key);
        dialog.m_runButton.SetFocus();
        dialog.m_intervalCombo.SetCurSel(3);
        for (const Reported& r : g_reported) {
            if (r.object == list && r.type == QAccessible::TextUpdated)
                changed.push_back(r.text);
            if (r.object == list->view() && r.type == QAccessible::Focus)
                focused.push_back(r.child);
        }
        dialog.EndDialog(IDCANCEL);
    });
    QAccessible::installUpdateHandler(before);
    EXPECT_EQ(changed, (std::vector<std::string>{"半音", "2度", "半音", "短3度"}));
    EXPECT_EQ(focused, (std::vector<int>{1, 2, 1}));
}

} // namespace
