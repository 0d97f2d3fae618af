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

namespace {

// The interval list's keys from its first, a middle and its last item, closed
// and open: the item chosen, whether the list reported a choice (the factor
// sentence is remade only then) and whether it is open afterwards, as the
// rules say. On Windows this is the system's combo box. Page Down on a closed
// list is left out: Wine's moves by 8 items (a page of the list's template
// height, a list not shown), the rules by the open list's page.
TEST(DialogManagerAgreement, ListKeysChooseAndReportAsTheRulesSay)
{
    const struct {
        WPARAM key;
        unsigned flags;
    } keys[] = {{VK_UP, 0},   {VK_DOWN, 0}, {VK_LEFT, 0},  {VK_RIGHT, 0},         {VK_HOME, 0},
                {VK_END, 0},  {VK_PRIOR, 0}, {VK_NEXT, 0}, {'5', 0},             {'4', 0},
                {'A', 0},     {VK_F4, 0},   {VK_UP, kWithAlt}, {VK_DOWN, kWithAlt}};
    std::vector<std::string> items;
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        for (int i = 0; i < dialog.m_intervalCombo.GetCount(); ++i) {
            dialog.m_intervalCombo.SetCurSel(i);
            items.push_back(TextOf(IDC_INTERVAL_COMBO));
        }
        const int count = static_cast<int>(items.size());
        for (int start : {0, 5, count - 1}) {
            for (bool open : {false, true}) {
                for (const auto& k : keys) {
                    const dm::Key key{k.key, (k.flags & kWithAlt) != 0, false};
                    const dm::ListAction action = dm::ListActionOf(key);
                    if (!open && action == dm::ListAction::PageDown)
                        continue;
                    int chosen = dm::ChoiceAfter(start, count, count, action);
                    bool reported = action != dm::ListAction::Toggle && action != dm::ListAction::None;
                    bool openAfter = action == dm::ListAction::Toggle ? !open : open;
                    if (action == dm::ListAction::Character) {
                        const int found = dm::ChoiceByCharacter(items, start, k.key);
                        chosen = found < 0 ? start : found;
                        reported = found >= 0;
                        openAfter = open && found < 0;
                    }
                    const std::string where = "key " + std::to_string(k.key) +
                                              (key.alt ? " with Alt" : "") + " from " +
                                              std::to_string(start) + (open ? ", open" : ", closed");
                    dialog.m_intervalCombo.SetCurSel(start);
                    if (open)
                        OpenList(IDC_INTERVAL_COMBO);
                    dialog.m_ratioLabel.SetWindowText("");
                    PressKey(IDC_INTERVAL_COMBO, k.key, k.flags);
                    EXPECT_EQ(dialog.m_intervalCombo.GetCurSel(), chosen) << where;
                    EXPECT_EQ(!TextOf(IDC_RATIO_LABEL).empty(), reported) << where;
                    ASSERT_EQ(IsListOpen(IDC_INTERVAL_COMBO), openAfter) << where;
                    if (openAfter)
                        PressKey(IDC_INTERVAL_COMBO, VK_F4);
                    ASSERT_FALSE(IsListOpen(IDC_INTERVAL_COMBO)) << where;
                }
            }
        }
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(items.size(), 13u);
}

} // namespace
