// The main dialog and the version box on the system's own dialogs: start state,
// keys through the dialog's key handling, layout, system menu.
#include "conversion_start.h"
#include "dialog_harness.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "system_dialog_hooks.h"
#include "tolmira_dlg.h"
#include "version_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every file dialog, shell open and message box the dialog asks for is
// recorded (none is expected).
class DialogOnTheSystem : public testing::Test {
protected:
    SystemDialogHooks hooks;
};

constexpr int kStillOpen = 42;   // what a test ends a dialog with itself

TEST_F(DialogOnTheSystem, StartState)
{
    CTolmiraDlg dialog;
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(TextOf(0), "Tolmira ");
        EXPECT_EQ(TextOf(IDC_INTERVAL_COMBO), "0");
        EXPECT_EQ(TextOf(IDC_CENTS_COMBO), "0ｾﾝﾄ");
        EXPECT_EQ(TextOf(IDC_DIRECTION_COMBO), "上げる");
        for (int id : {IDC_RATIO_LABEL, IDC_STATUS, IDC_PERCENT_LABEL, IDC_INPUT_EDIT,
                       IDC_OUTPUT_EDIT})
            EXPECT_EQ(TextOf(id), "") << id;
        EXPECT_EQ(TextOf(IDOK), "終了する");
        EXPECT_EQ(TextOf(IDC_VERSION_LABEL), "tolmira ver.1.2");
        EXPECT_EQ(BarPosition(IDC_PROGRESS), 0);
        EXPECT_TRUE(IsEnabled(IDC_RUN));
        EXPECT_EQ(FocusedId(), IDOK);
        dialog.EndDialog(kStillOpen);
    });
    EXPECT_EQ(result, kStillOpen);
}

// Enter and Esc do nothing anywhere: no default button is pressed, the dialog
// is not cancelled, an open list stays open.
TEST_F(DialogOnTheSystem, EnterAndEscDoNothing)
{
    CTolmiraDlg dialog;
    const int result = RunModal(dialog, [&] {
        TypeText(IDC_OUTPUT_EDIT, "typed.wav");
        for (int id : {IDC_INPUT_EDIT, IDC_OUTPUT_EDIT, IDC_INTERVAL_COMBO, IDC_CENTS_COMBO, IDOK,
                       IDC_LISTEN, IDC_RUN, IDC_ABOUT})
            for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
                PressKey(id, key);
                PressKey(id, key, kFromKeypad);
            }
        EXPECT_EQ(TextOf(IDC_OUTPUT_EDIT), "typed.wav");
        EXPECT_EQ(TextOf(IDC_STATUS), "");
        EXPECT_EQ(TextOf(IDC_RATIO_LABEL), "");

        OpenList(IDC_CENTS_COMBO);
        ASSERT_TRUE(IsListOpen(IDC_CENTS_COMBO));
        for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
            PressKey(IDC_CENTS_COMBO, key);
            EXPECT_TRUE(IsListOpen(IDC_CENTS_COMBO)) << key;
        }
        dialog.EndDialog(kStillOpen);
    });
    EXPECT_EQ(result, kStillOpen);
    EXPECT_EQ(hooks.Asked(), 0u);
}

TEST_F(DialogOnTheSystem, SpaceOnTheFocusedQuitButtonEndsTheDialog)
{
    CTolmiraDlg dialog;
    EXPECT_EQ(RunModal(dialog, [] { PressKey(IDOK, VK_SPACE); }), IDOK);
    EXPECT_EQ(hooks.Asked(), 0u);
}

// Alt+Return is a system key: it presses no button, neither the focused one
// nor a default one, and opens nothing.
TEST_F(DialogOnTheSystem, AltReturnPressesNothing)
{
    CTolmiraDlg dialog;
    int opened = 0;
    const int result = RunModal(dialog, [&] {
        for (int id : {IDC_ABOUT, IDOK, IDC_RUN, IDC_LISTEN, IDC_INPUT_EDIT}) {
            // Closes whatever the key might have opened (the version box).
            Later([&] {
                if (TextOf(0) != "Tolmira ") {
                    ++opened;
                    PressCloseBox();
                }
            });
            PressKey(id, VK_RETURN, kWithAlt);
            ASSERT_EQ(TextOf(0), "Tolmira ") << id;   // still open: nothing pressed
        }
        EXPECT_EQ(TextOf(IDC_STATUS), "");
        dialog.EndDialog(kStillOpen);
    });
    EXPECT_EQ(result, kStillOpen);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(hooks.Asked(), 0u);
}

// The arrow keys move the focus to the next or previous control of the focused
// control's group (from a control with WS_GROUP up to the next one; the
// controls before the first WS_GROUP belong to the last group), wrapping
// around, statics and the progress bar included; edits and lists keep their
// own arrows. From every control that Tab reaches, each arrow.
TEST_F(DialogOnTheSystem, ArrowKeysMoveWithinTheGroup)
{
    constexpr int kStatic = IDC_STATIC;   // the unnamed label before a browse button
    const struct {
        int from;
        int up, down, left, right;
    } cases[] = {
        {IDOK, IDC_PERCENT_LABEL, IDC_INPUT_EDIT, IDC_PERCENT_LABEL, IDC_INPUT_EDIT},
        {IDC_INPUT_EDIT, IDC_INPUT_EDIT, IDC_INPUT_EDIT, IDC_INPUT_EDIT, IDC_INPUT_EDIT},
        {IDC_OUTPUT_EDIT, IDC_OUTPUT_EDIT, IDC_OUTPUT_EDIT, IDC_OUTPUT_EDIT, IDC_OUTPUT_EDIT},
        {IDC_BROWSE_INPUT, kStatic, kStatic, kStatic, kStatic},
        {IDC_BROWSE_OUTPUT, kStatic, IDC_INTERVAL_COMBO, kStatic, IDC_INTERVAL_COMBO},
        {IDC_INTERVAL_COMBO, IDC_INTERVAL_COMBO, IDC_INTERVAL_COMBO, IDC_INTERVAL_COMBO,
         IDC_INTERVAL_COMBO},
        {IDC_DIRECTION_COMBO, IDC_DIRECTION_COMBO, IDC_DIRECTION_COMBO, IDC_DIRECTION_COMBO,
         IDC_DIRECTION_COMBO},
        {IDC_RUN, IDC_PROGRESS, kStatic, IDC_PROGRESS, kStatic},
        {IDC_CENTS_COMBO, IDC_CENTS_COMBO, IDC_CENTS_COMBO, IDC_CENTS_COMBO, IDC_CENTS_COMBO},
        {IDC_ABOUT, IDC_VERSION_LABEL, IDC_LISTEN, IDC_VERSION_LABEL, IDC_LISTEN},
        {IDC_LISTEN, IDC_ABOUT, IDC_VERSION_LABEL, IDC_ABOUT, IDC_VERSION_LABEL},
    };
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        for (const auto& c : cases) {
            const std::pair<WPARAM, int> moves[] = {
                {VK_UP, c.up}, {VK_DOWN, c.down}, {VK_LEFT, c.left}, {VK_RIGHT, c.right}};
            for (const auto& [key, to] : moves) {
                PressKey(c.from, key);
                EXPECT_EQ(FocusedId(), to) << c.from << " key " << key;
            }
        }
        dialog.EndDialog(kStillOpen);
    });
}

// A static or the progress bar that took the focus by an arrow passes it on
// with the arrows as a button does, and with Tab (Shift+Tab) to the next
// (previous) control with WS_TABSTOP from it; disabled controls are passed over.
TEST_F(DialogOnTheSystem, ArrowsAndTabFromAStaticOrTheBar)
{
    constexpr int kStatic = IDC_STATIC;
    const struct {
        int from;
        WPARAM key;
        int onto;       // a control that Tab does not reach
        int sameKey;    // where the same arrow goes from there
        int tab;        // where Tab goes from there
        int shiftTab;   // and Shift+Tab
    } cases[] = {
        {IDOK, VK_UP, IDC_PERCENT_LABEL, IDC_OUTPUT_EDIT, IDOK, IDC_LISTEN},
        {IDC_BROWSE_INPUT, VK_UP, kStatic, IDC_BROWSE_INPUT, IDC_BROWSE_INPUT, IDC_OUTPUT_EDIT},
        {IDC_BROWSE_OUTPUT, VK_LEFT, kStatic, IDC_RUN, IDC_BROWSE_OUTPUT, IDC_BROWSE_INPUT},
        {IDC_RUN, VK_UP, IDC_PROGRESS, IDC_DIRECTION_COMBO, IDC_RUN, IDC_DIRECTION_COMBO},
        {IDC_RUN, VK_DOWN, kStatic, IDC_BROWSE_OUTPUT, IDC_BROWSE_OUTPUT, IDC_BROWSE_INPUT},
        {IDC_ABOUT, VK_UP, IDC_VERSION_LABEL, IDC_LISTEN, IDC_ABOUT, IDC_CENTS_COMBO},
        {IDC_LISTEN, VK_RIGHT, IDC_VERSION_LABEL, IDC_ABOUT, IDC_ABOUT, IDC_CENTS_COMBO},
    };
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        for (const auto& c : cases) {
            PressKey(c.from, c.key);
            ASSERT_EQ(FocusedId(), c.onto) << c.from << " key " << c.key;
            PressKeyOnFocus(c.key);
            EXPECT_EQ(FocusedId(), c.sameKey) << c.from << " key " << c.key << " twice";
            PressKey(c.from, c.key);
            PressKeyOnFocus(VK_TAB);
            EXPECT_EQ(FocusedId(), c.tab) << c.from << " key " << c.key << ", Tab";
            PressKey(c.from, c.key);
            PressKeyOnFocus(VK_TAB, kWithShift);
            EXPECT_EQ(FocusedId(), c.shiftTab) << c.from << " key " << c.key << ", Shift+Tab";
        }
        // With the run button disabled, then the bar too, the arrows pass over
        // them, inside the group and at its wrap.
        EnableControl(IDC_RUN, false);
        PressKey(IDC_BROWSE_OUTPUT, VK_UP);
        PressKeyOnFocus(VK_UP);
        EXPECT_EQ(FocusedId(), IDC_PROGRESS);
        PressKeyOnFocus(VK_DOWN);
        EXPECT_EQ(FocusedId(), kStatic);
        PressKeyOnFocus(VK_TAB);
        EXPECT_EQ(FocusedId(), IDC_BROWSE_OUTPUT);
        EnableControl(IDC_PROGRESS, false);
        PressKey(IDC_BROWSE_OUTPUT, VK_UP);
        PressKeyOnFocus(VK_UP);
        EXPECT_EQ(FocusedId(), IDC_DIRECTION_COMBO);
        dialog.EndDialog(kStillOpen);
    });
}

// Tab walks the controls with WS_TABSTOP in template order and wraps around.
TEST_F(DialogOnTheSystem, TabFollowsTemplateOrder)
{
    CTolmiraDlg dialog;
    std::vector<int> order;
    RunModal(dialog, [&] {
        order.push_back(FocusedId());
        for (int i = 0; i < 11; ++i) {
            PressKey(order.back(), VK_TAB);
            order.push_back(FocusedId());
        }
        dialog.EndDialog(kStillOpen);
    });
    EXPECT_EQ(order, (std::vector<int>{IDOK, IDC_INPUT_EDIT, IDC_OUTPUT_EDIT, IDC_BROWSE_INPUT,
                                       IDC_BROWSE_OUTPUT, IDC_INTERVAL_COMBO, IDC_DIRECTION_COMBO,
                                       IDC_RUN, IDC_CENTS_COMBO, IDC_ABOUT, IDC_LISTEN, IDOK}));
}

// In an open list the keys work as in the system's drop-down list: the arrows
// change the selection at once, with the change the dialog reacts to (the
// factor sentence), and stop at the ends, where the list still reports its
// selection; F4, Alt+Up and Alt+Down close the
// list keeping the selection; Enter and Esc are swallowed by the dialog's key
// filter, so the list stays open with what the arrows chose.
TEST_F(DialogOnTheSystem, OpenListKeysChooseAsTheDropDownListDoes)
{
    using Keys = std::vector<std::pair<WPARAM, unsigned>>;
    const std::pair<WPARAM, unsigned> down{VK_DOWN, 0};
    const std::pair<WPARAM, unsigned> up{VK_UP, 0};
    const struct {
        const char* name;
        Keys keys;
        int selected;
        bool open;
    } cases[] = {
        {"Down", {down}, 1, true},
        {"Down Down Up", {down, down, up}, 1, true},
        {"Up on the first item", {up}, 0, true},
        {"Down past the last item", {down, down, down, down, down}, 3, true},
        {"Down F4", {down, {VK_F4, 0}}, 1, false},
        {"Down Alt+Up", {down, {VK_UP, kWithAlt}}, 1, false},
        {"Down Alt+Down", {down, {VK_DOWN, kWithAlt}}, 1, false},
        {"Down Down Enter Esc", {down, down, {VK_RETURN, 0}, {VK_ESCAPE, 0}}, 2, true},
    };
    const char* const cents[] = {"0ｾﾝﾄ", "25ｾﾝﾄ", "50ｾﾝﾄ", "75ｾﾝﾄ"};
    const char* const sentences[] = {"0と0ｾﾝﾄ 上げる とWAVファイルの長さは 1.000倍になります",
                                     "0と25ｾﾝﾄ 上げる とWAVファイルの長さは 0.986倍になります",
                                     "0と50ｾﾝﾄ 上げる とWAVファイルの長さは 0.972倍になります",
                                     "0と75ｾﾝﾄ 上げる とWAVファイルの長さは 0.958倍になります"};
    for (const auto& c : cases) {
        CTolmiraDlg dialog;
        RunModal(dialog, [&] {
            OpenList(IDC_CENTS_COMBO);
            ASSERT_TRUE(IsListOpen(IDC_CENTS_COMBO)) << c.name;
            for (const auto& [key, flags] : c.keys)
                PressKey(IDC_CENTS_COMBO, key, flags);
            EXPECT_EQ(IsListOpen(IDC_CENTS_COMBO), c.open) << c.name;
            EXPECT_EQ(TextOf(IDC_CENTS_COMBO), cents[c.selected]) << c.name;
            EXPECT_EQ(TextOf(IDC_RATIO_LABEL), sentences[c.selected]) << c.name;
            if (!c.open) {
                EXPECT_EQ(FocusedId(), IDC_CENTS_COMBO) << c.name;
            }
            dialog.EndDialog(kStillOpen);
        });
    }
}

// The open list opens below its box and shows every item, up to 30, whatever
// height the template gives (89 dialog units): the 13 intervals and the 4 cents
// without a scroll bar.
TEST_F(DialogOnTheSystem, OpenListShowsEveryItem)
{
    const struct {
        int id;
        int items;
    } lists[] = {{IDC_INTERVAL_COMBO, 13}, {IDC_CENTS_COMBO, 4}};
    for (const auto& list : lists) {
        CTolmiraDlg dialog;
        RunModal(dialog, [&] {
            OpenList(list.id);
            ASSERT_TRUE(IsListOpen(list.id)) << list.id;
            const OpenListSeen seen = SeenOpenList(list.id);
            EXPECT_GE(seen.top, seen.boxBottom - 1) << list.id;
            EXPECT_EQ(seen.itemsShown, list.items) << list.id;
            EXPECT_FALSE(seen.scrollBar) << list.id;
            dialog.EndDialog(kStillOpen);
        });
    }
}

// The close box ends the dialog at once, without a question, also while a
// conversion starts.
TEST_F(DialogOnTheSystem, CloseBoxEndsWithCancel)
{
    for (bool converting : {false, true}) {
        const TempDir dir;
        CTolmiraDlg dialog;
        EXPECT_EQ(RunModal(dialog,
                           [&] {
                               if (converting)
                                   StartConversion(dir);
                               PressCloseBox();
                           }),
                  IDCANCEL)
            << converting;
    }
    EXPECT_EQ(hooks.Asked(), 0u);
}

// The three lists hold the initialisation data's items in record order.
TEST_F(DialogOnTheSystem, ListsHoldTheirItemsInOrder)
{
    const struct {
        int id;
        std::vector<std::string> items;
    } lists[] = {
        {IDC_INTERVAL_COMBO,
         {"0", "半音", "2度", "短3度", "長3度", "4度", "増4度", "5度", "短6度", "長6度", "短7度",
          "長7度", "ｵｸﾀｰﾌﾞ"}},
        {IDC_DIRECTION_COMBO, {"上げる", "下げる"}},
        {IDC_CENTS_COMBO, {"0ｾﾝﾄ", "25ｾﾝﾄ", "50ｾﾝﾄ", "75ｾﾝﾄ"}},
    };
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        for (const auto& list : lists) {
            std::vector<std::string> seen;
            for (int i = 0; i < static_cast<int>(list.items.size()); ++i) {
                SelectWithKeys(list.id, i);
                seen.push_back(TextOf(list.id));
            }
            // One more Down stays on the last item: there is none after it.
            PressKey(list.id, VK_DOWN);
            seen.push_back(TextOf(list.id));
            std::vector<std::string> expected = list.items;
            expected.push_back(list.items.back());
            EXPECT_EQ(seen, expected) << list.id;
        }
        dialog.EndDialog(kStillOpen);
    });
}

// The control members are bound to their controls while the window exists and
// let go with it, as data exchange binds them.
TEST_F(DialogOnTheSystem, ControlMembersAreDetachedWithTheWindow)
{
    CTolmiraDlg dialog;
    bool attached = false;
    RunModal(dialog, [&] {
        attached = dialog.m_progress.GetSafeHwnd() != nullptr && dialog.m_runButton.GetSafeHwnd() != nullptr;
        dialog.EndDialog(kStillOpen);
    });
    EXPECT_TRUE(attached);
    EXPECT_EQ(dialog.m_progress.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.m_runButton.GetSafeHwnd(), nullptr);
}

// Every control with an id of its own sits on its template rectangle in the
// dialog's base units, origin and size converted each on its own as the
// dialog manager does; a drop-down list's height is its closed box's.
void ExpectTemplateLayout(const CDialog& dialog, const DialogTemplate& t)
{
    for (std::size_t i = 0; i < t.controlCount; ++i) {
        const ControlRow& row = t.controls[i];
        if (row.id == IDC_STATIC)
            continue;
        CRect units{row.x, row.y, row.cx, row.cy};
        dialog.MapDialogRect(&units);
        const CRect seen = ControlRect(row.id);
        EXPECT_EQ(seen.left, units.left) << row.id;
        EXPECT_EQ(seen.top, units.top) << row.id;
        EXPECT_EQ(seen.Width(), units.right) << row.id;
        if (row.controlClass != ControlClass::ComboBox) {
            EXPECT_EQ(seen.Height(), units.bottom) << row.id;
        }
    }
}

TEST_F(DialogOnTheSystem, ControlsSitOnTheirTemplateRectangles)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        ExpectTemplateLayout(dialog, kMainDialogTemplate);
        // IPAPGothic at 9 points gives the base units 7 x 13 (as the Qt layout).
        EXPECT_EQ(ControlRect(IDOK), (CRect{128, 293, 203, 329}));
        // A drop-down list's closed box: 13 vertical dialog units, 21 pixels.
        for (int id : {IDC_INTERVAL_COMBO, IDC_DIRECTION_COMBO, IDC_CENTS_COMBO})
            EXPECT_EQ(ControlRect(id).Height(), 21) << id;
        CVersionDlg box;
        Later([&] {
            ExpectTemplateLayout(box, kVersionBoxTemplate);
            EXPECT_EQ(ControlRect(IDOK), (CRect{271, 34, 359, 57}));
            Click(IDOK);
        });
        EXPECT_EQ(box.DoModal(), IDOK);
        dialog.EndDialog(kStillOpen);
    });
}

TEST_F(DialogOnTheSystem, SystemMenuEndsWithTheVersionEntry)
{
    CTolmiraDlg dialog;
    std::vector<std::string> entries;
    RunModal(dialog, [&] {
        entries = SystemMenuTexts();
        dialog.EndDialog(kStillOpen);
    });
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[entries.size() - 2], "");
    EXPECT_EQ(entries.back(), "Tolmira のﾊﾞｰｼﾞｮﾝ情報(&A)...");
}

// The system menu's entry and the about button open the same version box: its
// caption, texts and OK button; closed with OK.
TEST_F(DialogOnTheSystem, VersionBoxFromTheMenuAndTheButton)
{
    CTolmiraDlg dialog;
    std::vector<std::vector<std::string>> seen;
    auto readAndClose = [&] {
        std::vector<std::string> box = {TextOf(0)};
        for (const std::string& text : StaticTexts())
            box.push_back(text);
        box.push_back(TextOf(IDOK));
        seen.push_back(box);
        Click(IDOK);
    };
    RunModal(dialog, [&] {
        Later(readAndClose);
        ChooseSystemMenuEntry(static_cast<int>(SystemMenuTexts().size()) - 1);
        Later(readAndClose);
        Click(IDC_ABOUT);
        EXPECT_EQ(TextOf(0), "Tolmira ");
        dialog.EndDialog(kStillOpen);
    });
    const std::vector<std::string> expected = {"Tolmiraのﾊﾞｰｼﾞｮﾝ情報", "", "Tolmira Version 1.2",
                                               "(c) 2026 the tolmira developers", "OK"};
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{expected, expected}));
}

// Alt+Space and a right click on the caption open the system menu; Alt+Space
// does not press the focused quit button.
TEST_F(DialogOnTheSystem, SystemMenuOpensWithAltSpaceAndRightClick)
{
    CTolmiraDlg dialog;
    std::vector<bool> open;
    auto seeAndClose = [&] {
        open.push_back(IsSystemMenuOpen());
        CloseSystemMenu();
    };
    RunModal(dialog, [&] {
        Later(seeAndClose);
        PressKey(IDOK, VK_SPACE, kWithAlt);
        Later(seeAndClose);
        RightClickCaption();
        for (int i = 0; i < 5; ++i)
            SpinEvents();
        EXPECT_EQ(TextOf(0), "Tolmira ");
        EXPECT_FALSE(IsSystemMenuOpen());
        dialog.EndDialog(kStillOpen);
    });
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
}

// The drag icon is the dialog's own, as its window shows it.
TEST_F(DialogOnTheSystem, MessageMapAnswersTheDragIcon)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        const LRESULT icon = dialog.SendMessage(WM_QUERYDRAGICON);
        EXPECT_NE(icon, 0);
        EXPECT_EQ(icon, ShownIcon(dialog));
        dialog.EndDialog(kStillOpen);
    });
}

// The version box has no key filter: its OK button and Enter are OK, Esc and
// the close box cancel.
TEST_F(DialogOnTheSystem, VersionBoxClosesWithOkEnterEscAndCloseBox)
{
    const struct {
        const char* name;
        std::function<void()> close;
        int result;
    } roads[] = {
        {"OK", [] { Click(IDOK); }, IDOK},
        {"Enter", [] { PressKey(IDOK, VK_RETURN); }, IDOK},
        {"Esc", [] { PressKey(IDOK, VK_ESCAPE); }, IDCANCEL},
        {"close box", [] { PressCloseBox(); }, IDCANCEL},
    };
    for (const auto& road : roads) {
        CVersionDlg box;
        EXPECT_EQ(RunModal(box, road.close), road.result) << road.name;
    }
}

} // namespace
