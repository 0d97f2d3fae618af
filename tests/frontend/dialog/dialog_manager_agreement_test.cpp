// The dialog manager's rules (dialog_manager.h) against the dialog itself: the
// main dialog's arrows, Tab and Shift+Tab from every control, and the button
// drawn as default after each, with some controls disabled. On Windows this
// is the system's own dialog manager, so the rules are checked against what
// they stand for; on Linux it checks that the Qt dialog applies them.
#include "dialog_harness.h"
#include "dialog_manager.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm = dialog_manager;

namespace {

// The id the harness reports for the control at index (IDC_STATIC for an
// unnamed one).
int IdAt(const std::vector<dm::Control>& controls, std::size_t index)
{
    return controls[index].row->id;
}

std::size_t IndexOf(const std::vector<dm::Control>& controls, int id)
{
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].row->id == id)
            return i;
    return dm::kNone;
}

const char* KeyName(const dm::Key& key)
{
    switch (key.virtualKey) {
    case VK_UP:
        return "Up";
    case VK_DOWN:
        return "Down";
    case VK_LEFT:
        return "Left";
    case VK_RIGHT:
        return "Right";
    default:
        return key.shift ? "Shift+Tab" : "Tab";
    }
}

// Every push button looks default exactly when the rules say so.
void ExpectShownDefault(const std::vector<dm::Control>& controls, std::size_t focused,
                        const std::string& where)
{
    const std::size_t shown = dm::ShownDefault(controls, focused);
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].row->controlClass == ControlClass::Button) {
            EXPECT_EQ(LooksDefault(IdAt(controls, i)), i == shown)
                << "button " << IdAt(controls, i) << " " << where;
        }
}

TEST(DialogManagerAgreement, KeysAndTheDefaultButtonFollowTheRules)
{
    const dm::Key keys[] = {{VK_UP, false, false},   {VK_DOWN, false, false}, {VK_LEFT, false, false},
                            {VK_RIGHT, false, false}, {VK_TAB, false, false},  {VK_TAB, false, true}};
    const std::vector<std::vector<int>> disabledSets = {{}, {IDC_RUN}, {IDC_RUN, IDC_PROGRESS}};
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        // The new window takes the activation, and with it the focus events.
        for (int i = 0; i < 5; ++i)
            SpinEvents();
        for (const std::vector<int>& disabled : disabledSets) {
            std::vector<dm::Control> controls;
            for (std::size_t i = 0; i < kMainDialogTemplate.controlCount; ++i)
                controls.push_back({&kMainDialogTemplate.controls[i], true, true, false});
            for (int id : disabled) {
                EnableControl(id, false);
                controls[IndexOf(controls, id)].enabled = false;
            }
            const std::string state = disabled.empty() ? "all enabled"
                                                       : std::to_string(disabled.size()) + " disabled";
            for (std::size_t from = 0; from < controls.size(); ++from) {
                const int id = IdAt(controls, from);
                if (id == IDC_STATIC || !dm::CanTakeFocus(controls[from]))
                    continue;   // the harness reaches a control by its own id
                for (const dm::Key& key : keys) {
                    const std::string where = std::string("after ") + KeyName(key) + " on " +
                                              std::to_string(id) + ", " + state;
                    PressKey(id, key.virtualKey, key.shift ? kWithShift : 0);
                    std::size_t expected = dm::FocusAfter(controls, from, key);
                    ASSERT_EQ(FocusedId(), IdAt(controls, expected)) << where;
                    // The harness gives the focus to a control directly, which
                    // the dialog manager redraws no default button for; it
                    // does so when it moves the focus itself.
                    if (expected != from)
                        ExpectShownDefault(controls, expected, where);
                    // From an unnamed static the same key once more: its moves
                    // are reached only so.
                    if (IdAt(controls, expected) == IDC_STATIC) {
                        PressKeyOnFocus(key.virtualKey, key.shift ? kWithShift : 0);
                        expected = dm::FocusAfter(controls, expected, key);
                        EXPECT_EQ(FocusedId(), IdAt(controls, expected)) << where << ", twice";
                        ExpectShownDefault(controls, expected, where + ", twice");
                    }
                }
            }
            for (int id : disabled)
                EnableControl(id, true);
        }
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
