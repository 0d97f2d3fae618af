// The dialog manager's rules as tables: for a template and the controls'
// states, what each key does, where it moves the focus, which push button is
// drawn as default, and dialog units in pixels.
#include "dialog_manager.h"

#include "messages.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "styles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm = dialog_manager;

namespace {

// Every control of t shown and enabled, no list open.
std::vector<dm::Control> Shown(const DialogTemplate& t)
{
    std::vector<dm::Control> controls;
    for (std::size_t i = 0; i < t.controlCount; ++i)
        controls.push_back({&t.controls[i], true, true, false});
    return controls;
}

// The index of the control with id (ids of the main dialog are unique but
// for its two unnamed labels, which the tests name by their row).
std::size_t At(const std::vector<dm::Control>& controls, int id)
{
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].row->id == id)
            return i;
    ADD_FAILURE() << "no control " << id;
    return dm::kNone;
}

constexpr std::size_t kInputLabel = 3;    // row 4, "入力WAVファイル"
constexpr std::size_t kOutputLabel = 5;   // row 6, "出力WAVファイル"

constexpr dm::Key kUp{VK_UP, false, false};
constexpr dm::Key kDown{VK_DOWN, false, false};
constexpr dm::Key kLeft{VK_LEFT, false, false};
constexpr dm::Key kRight{VK_RIGHT, false, false};
constexpr dm::Key kTab{VK_TAB, false, false};
constexpr dm::Key kShiftTab{VK_TAB, false, true};

std::string Name(const std::vector<dm::Control>& controls, std::size_t index)
{
    if (index == dm::kNone)
        return "none";
    return "row " + std::to_string(index + 1) + " (id " + std::to_string(controls[index].row->id) + ")";
}

// The main dialog, every control shown and enabled: the arrows as the dialog
// manager moves them under Wine, from every control. Edits and lists keep
// their arrows; a group wraps; the controls before the first WS_GROUP (the
// quit button and both edits) belong to the last group.
TEST(DialogManager, ArrowsOfTheMainDialog)
{
    const std::vector<dm::Control> c = Shown(kMainDialogTemplate);
    const auto at = [&](int id) { return At(c, id); };
    const struct {
        std::size_t from;
        std::size_t up, down;   // Left goes as Up, Right as Down
    } cases[] = {
        {at(IDOK), at(IDC_PERCENT_LABEL), at(IDC_INPUT_EDIT)},
        {at(IDC_INPUT_EDIT), at(IDC_INPUT_EDIT), at(IDC_INPUT_EDIT)},
        {at(IDC_OUTPUT_EDIT), at(IDC_OUTPUT_EDIT), at(IDC_OUTPUT_EDIT)},
        {kInputLabel, at(IDC_BROWSE_INPUT), at(IDC_BROWSE_INPUT)},
        {at(IDC_BROWSE_INPUT), kInputLabel, kInputLabel},
        {kOutputLabel, at(IDC_RUN), at(IDC_BROWSE_OUTPUT)},
        {at(IDC_BROWSE_OUTPUT), kOutputLabel, at(IDC_INTERVAL_COMBO)},
        {at(IDC_INTERVAL_COMBO), at(IDC_INTERVAL_COMBO), at(IDC_INTERVAL_COMBO)},
        {at(IDC_DIRECTION_COMBO), at(IDC_DIRECTION_COMBO), at(IDC_DIRECTION_COMBO)},
        {at(IDC_PROGRESS), at(IDC_DIRECTION_COMBO), at(IDC_RUN)},
        {at(IDC_RUN), at(IDC_PROGRESS), kOutputLabel},
        {at(IDC_STATUS), at(IDC_CENTS_COMBO), at(IDC_CENTS_COMBO)},
        {at(IDC_CENTS_COMBO), at(IDC_CENTS_COMBO), at(IDC_CENTS_COMBO)},
        {at(IDC_RATIO_LABEL), at(IDC_RATIO_LABEL), at(IDC_RATIO_LABEL)},   // a group of one
        {at(IDC_VERSION_LABEL), at(IDC_LISTEN), at(IDC_ABOUT)},
        {at(IDC_ABOUT), at(IDC_VERSION_LABEL), at(IDC_LISTEN)},
        {at(IDC_LISTEN), at(IDC_ABOUT), at(IDC_VERSION_LABEL)},
        {at(IDC_PERCENT_LABEL), at(IDC_OUTPUT_EDIT), at(IDOK)},
    };
    for (const auto& k : cases) {
        const std::size_t seen[] = {dm::FocusAfter(c, k.from, kUp), dm::FocusAfter(c, k.from, kLeft),
                                    dm::FocusAfter(c, k.from, kDown), dm::FocusAfter(c, k.from, kRight)};
        const std::size_t expected[] = {k.up, k.up, k.down, k.down};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Name(c, seen[i]), Name(c, expected[i]))
                << "from " << Name(c, k.from) << ", key " << i << " of Up, Left, Down, Right";
    }
}

// Disabled and hidden controls are passed over by the arrows, inside a group
// and at its wrap; a group with no other control that can take the focus
// keeps it where it is.
TEST(DialogManager, ArrowsPassOverDisabledAndHiddenControls)
{
    const struct {
        const char* name;
        std::vector<int> disabled;
        std::vector<int> hidden;
        int from;
        dm::Key key;
        int to;   // IDC_STATIC: the output label
    } cases[] = {
        {"interval list disabled, inside the group", {IDC_INTERVAL_COMBO}, {}, IDC_BROWSE_OUTPUT, kDown,
         IDC_DIRECTION_COMBO},
        {"run button disabled, at the wrap", {IDC_RUN}, {}, IDC_PROGRESS, kDown, IDC_STATIC},
        {"run button hidden, at the wrap", {}, {IDC_RUN}, IDC_PROGRESS, kRight, IDC_STATIC},
        {"about and the version label disabled", {IDC_ABOUT, IDC_VERSION_LABEL}, {}, IDC_LISTEN, kDown,
         IDC_LISTEN},   // alone in its group: the focus stays
        {"the listen button hidden", {}, {IDC_LISTEN}, IDC_ABOUT, kDown, IDC_VERSION_LABEL},
    };
    for (const auto& k : cases) {
        std::vector<dm::Control> c = Shown(kMainDialogTemplate);
        for (int id : k.disabled)
            c[At(c, id)].enabled = false;
        for (int id : k.hidden)
            c[At(c, id)].visible = false;
        const std::size_t to = k.to == IDC_STATIC ? kOutputLabel : At(c, k.to);
        EXPECT_EQ(Name(c, dm::FocusAfter(c, At(c, k.from), k.key)), Name(c, to)) << k.name;
    }
    // From the label up through the disabled bar and run button to the other
    // side of the wrap.
    std::vector<dm::Control> c = Shown(kMainDialogTemplate);
    c[At(c, IDC_RUN)].enabled = false;
    c[At(c, IDC_PROGRESS)].enabled = false;
    EXPECT_EQ(Name(c, dm::NextInGroup(c, kOutputLabel, false)), Name(c, At(c, IDC_DIRECTION_COMBO)));
}

// Groups of templates built here: no WS_GROUP at all makes the whole dialog
// one ring; a control with WS_GROUP alone is a group of one.
TEST(DialogManager, GroupsOfSmallTemplates)
{
    const auto row = [](int id, DWORD style) {
        return ControlRow{id, ControlClass::Button, "b", 0, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE | style};
    };
    const ControlRow ring[] = {row(1, 0), row(2, 0), row(3, 0)};
    const ControlRow groups[] = {row(1, 0), row(2, WS_GROUP), row(3, 0), row(4, WS_GROUP), row(5, 0)};
    const auto controls = [](const ControlRow* rows, std::size_t count) {
        std::vector<dm::Control> c;
        for (std::size_t i = 0; i < count; ++i)
            c.push_back({&rows[i], true, true, false});
        return c;
    };
    const std::vector<dm::Control> one = controls(ring, 3);
    EXPECT_EQ(dm::NextInGroup(one, 2, true), 0u);
    EXPECT_EQ(dm::NextInGroup(one, 0, false), 2u);
    EXPECT_EQ(dm::NextInGroup(one, 1, true), 2u);

    const std::vector<dm::Control> three = controls(groups, 5);
    // Groups: {2, 3} and {4, 5, 1} (1 is before the first WS_GROUP).
    const struct {
        std::size_t from;
        bool forward;
        std::size_t to;
    } moves[] = {{1, true, 2}, {2, true, 1}, {1, false, 2}, {3, true, 4}, {4, true, 0},
                 {0, true, 3}, {0, false, 4}, {3, false, 0}};
    for (const auto& m : moves)
        EXPECT_EQ(dm::NextInGroup(three, m.from, m.forward), m.to)
            << "from row " << m.from + 1 << (m.forward ? " forward" : " back");

    std::vector<dm::Control> single = controls(groups, 5);
    single[2].enabled = false;   // {2, 3} with 3 disabled: 2 has nowhere to go
    EXPECT_EQ(dm::NextInGroup(single, 1, true), dm::kNone);
    EXPECT_EQ(dm::FocusAfter(single, 1, kDown), 1u);
}

// Tab and Shift+Tab walk the controls with WS_TABSTOP in template order and
// wrap; from a control without it (a static the arrows reached) the walk goes
// on from its row; disabled and hidden tab stops are passed over.
TEST(DialogManager, TabOrderOfTheMainDialog)
{
    std::vector<dm::Control> c = Shown(kMainDialogTemplate);
    const int order[] = {IDOK,          IDC_INPUT_EDIT,     IDC_OUTPUT_EDIT,     IDC_BROWSE_INPUT,
                         IDC_BROWSE_OUTPUT, IDC_INTERVAL_COMBO, IDC_DIRECTION_COMBO, IDC_RUN,
                         IDC_CENTS_COMBO,   IDC_ABOUT,          IDC_LISTEN};
    const std::size_t count = sizeof order / sizeof order[0];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = At(c, order[i]);
        EXPECT_EQ(Name(c, dm::FocusAfter(c, from, kTab)), Name(c, At(c, order[(i + 1) % count])));
        EXPECT_EQ(Name(c, dm::FocusAfter(c, from, kShiftTab)),
                  Name(c, At(c, order[(i + count - 1) % count])));
    }
    EXPECT_EQ(Name(c, dm::NextTabStop(c, dm::kNone, true)), Name(c, At(c, IDOK)));
    EXPECT_EQ(Name(c, dm::NextTabStop(c, dm::kNone, false)), Name(c, At(c, IDC_LISTEN)));

    const struct {
        std::size_t from;
        std::size_t tab, shiftTab;
    } fromStatics[] = {
        {kInputLabel, At(c, IDC_BROWSE_INPUT), At(c, IDC_OUTPUT_EDIT)},
        {kOutputLabel, At(c, IDC_BROWSE_OUTPUT), At(c, IDC_BROWSE_INPUT)},
        {At(c, IDC_PROGRESS), At(c, IDC_RUN), At(c, IDC_DIRECTION_COMBO)},
        {At(c, IDC_PERCENT_LABEL), At(c, IDOK), At(c, IDC_LISTEN)},
        {At(c, IDC_VERSION_LABEL), At(c, IDC_ABOUT), At(c, IDC_CENTS_COMBO)},
    };
    for (const auto& k : fromStatics) {
        EXPECT_EQ(Name(c, dm::FocusAfter(c, k.from, kTab)), Name(c, k.tab)) << Name(c, k.from);
        EXPECT_EQ(Name(c, dm::FocusAfter(c, k.from, kShiftTab)), Name(c, k.shiftTab)) << Name(c, k.from);
    }

    c[At(c, IDC_RUN)].enabled = false;
    c[At(c, IDC_CENTS_COMBO)].visible = false;
    EXPECT_EQ(Name(c, dm::FocusAfter(c, At(c, IDC_DIRECTION_COMBO), kTab)), Name(c, At(c, IDC_ABOUT)));
    EXPECT_EQ(Name(c, dm::FocusAfter(c, At(c, IDC_ABOUT), kShiftTab)),
              Name(c, At(c, IDC_DIRECTION_COMBO)));
    // The version box's one tab stop: Tab keeps the focus there.
    const std::vector<dm::Control> box = Shown(kVersionBoxTemplate);
    EXPECT_EQ(dm::FocusAfter(box, At(box, IDOK), kTab), At(box, IDOK));
}

// What each key does, by the kind of control with the focus.
TEST(DialogManager, WhatEachKeyDoes)
{
    std::vector<dm::Control> c = Shown(kMainDialogTemplate);
    const std::size_t button = At(c, IDC_RUN);
    const std::size_t edit = At(c, IDC_INPUT_EDIT);
    const std::size_t list = At(c, IDC_CENTS_COMBO);
    const std::size_t label = At(c, IDC_STATUS);
    const std::size_t bar = At(c, IDC_PROGRESS);
    using A = dm::KeyAction;
    const struct {
        dm::Key key;
        A onButton, onEdit, onList, onStatic, onBar, onDialog;
    } cases[] = {
        {kUp, A::MoveInGroup, A::Control, A::Control, A::MoveInGroup, A::MoveInGroup, A::Control},
        {kRight, A::MoveInGroup, A::Control, A::Control, A::MoveInGroup, A::MoveInGroup, A::Control},
        {kTab, A::MoveTab, A::MoveTab, A::MoveTab, A::MoveTab, A::MoveTab, A::MoveTab},
        {kShiftTab, A::MoveTab, A::MoveTab, A::MoveTab, A::MoveTab, A::MoveTab, A::MoveTab},
        {{VK_RETURN, false, false}, A::PressDefault, A::PressDefault, A::PressDefault, A::PressDefault,
         A::PressDefault, A::PressDefault},
        {{VK_ESCAPE, false, false}, A::Cancel, A::Cancel, A::Cancel, A::Cancel, A::Cancel, A::Cancel},
        {{VK_SPACE, false, false}, A::Control, A::Control, A::Control, A::Control, A::Control, A::Control},
        {{'A', false, false}, A::Control, A::Control, A::Control, A::Control, A::Control, A::Control},
        {{VK_RETURN, true, false}, A::Nothing, A::Nothing, A::Nothing, A::Nothing, A::Nothing, A::Nothing},
        {{VK_SPACE, true, false}, A::SystemMenu, A::SystemMenu, A::SystemMenu, A::SystemMenu,
         A::SystemMenu, A::SystemMenu},
        {{VK_DOWN, true, false}, A::Control, A::Control, A::Control, A::Control, A::Control, A::Control},
        {{VK_TAB, true, false}, A::Control, A::Control, A::Control, A::Control, A::Control, A::Control},
        {{VK_F4, true, false}, A::Close, A::Close, A::Close, A::Close, A::Close, A::Close},
        {{VK_F4, false, false}, A::Control, A::Control, A::Control, A::Control, A::Control, A::Control},
    };
    for (const auto& k : cases) {
        const std::string key = std::to_string(k.key.virtualKey) + (k.key.alt ? " with Alt" : "") +
                                (k.key.shift ? " with Shift" : "");
        EXPECT_EQ(dm::ActionOf(c, button, k.key), k.onButton) << key;
        EXPECT_EQ(dm::ActionOf(c, edit, k.key), k.onEdit) << key;
        EXPECT_EQ(dm::ActionOf(c, list, k.key), k.onList) << key;
        EXPECT_EQ(dm::ActionOf(c, label, k.key), k.onStatic) << key;
        EXPECT_EQ(dm::ActionOf(c, bar, k.key), k.onBar) << key;
        EXPECT_EQ(dm::ActionOf(c, dm::kNone, k.key), k.onDialog) << key;
    }
    // An open list is a window of its own: it keeps every key but the system keys.
    c[list].listOpen = true;
    for (WPARAM key : {VK_UP, VK_DOWN, VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE})
        EXPECT_EQ(dm::ActionOf(c, list, {key, false, false}), A::Control) << key;
    EXPECT_EQ(dm::ActionOf(c, list, {VK_RETURN, true, false}), A::Nothing);
    EXPECT_EQ(dm::ActionOf(c, list, {VK_SPACE, true, false}), A::SystemMenu);
    EXPECT_EQ(dm::ActionOf(c, list, {VK_F4, true, false}), A::Control);   // it closes the list
    // A key that moves no focus leaves it where it is.
    EXPECT_EQ(dm::FocusAfter(c, button, {VK_RETURN, false, false}), button);
    EXPECT_EQ(dm::FocusAfter(c, edit, kDown), edit);
}

// A drop-down list's keys, as Wine's combo box takes them, closed and open:
// the arrows, Home, End and the page keys choose; letters and digits search;
// F4, Alt+Up and Alt+Down (Alt+F4 in an open list) open or close the list;
// the rest are not the list's.
TEST(DialogManager, ListKeys)
{
    using L = dm::ListAction;
    const struct {
        dm::Key key;
        L action;
    } keys[] = {
        {kUp, L::Previous},     {kLeft, L::Previous},   {kDown, L::Next},
        {kRight, L::Next},      {{VK_HOME, false, false}, L::First},
        {{VK_END, false, false}, L::Last},              {{VK_PRIOR, false, false}, L::PageUp},
        {{VK_NEXT, false, false}, L::PageDown},         {{'5', false, false}, L::Character},
        {{'A', false, false}, L::Character},            {{'Z', false, false}, L::Character},
        {{VK_F4, false, false}, L::Toggle},             {{VK_UP, true, false}, L::Toggle},
        {{VK_DOWN, true, false}, L::Toggle},            {{VK_F4, true, false}, L::Toggle},
        {{VK_LEFT, true, false}, L::None},              {{'5', true, false}, L::None},
        {kTab, L::None},        {{VK_RETURN, false, false}, L::None},
        {{VK_ESCAPE, false, false}, L::None},           {{VK_SPACE, false, false}, L::None},
    };
    for (const auto& k : keys)
        EXPECT_EQ(dm::ListActionOf(k.key), k.action)
            << k.key.virtualKey << (k.key.alt ? " with Alt" : "");
    // Steps in the interval list (13 items, all shown when open), as measured
    // under Wine; each is reported even where the item stays.
    const struct {
        int current, count, page;
        L action;
        int next;
    } steps[] = {
        {2, 13, 13, L::Previous, 1}, {0, 13, 13, L::Previous, 0}, {2, 13, 13, L::Next, 3},
        {12, 13, 13, L::Next, 12},   {5, 13, 13, L::First, 0},    {5, 13, 13, L::Last, 12},
        {12, 13, 13, L::PageUp, 0},  {0, 13, 13, L::PageDown, 12}, {20, 40, 30, L::PageUp, 0},
        {2, 40, 30, L::PageDown, 31}, {39, 40, 30, L::PageDown, 39}, {3, 4, 4, L::Toggle, 3},
        {0, 1, 1, L::PageDown, 0},
    };
    for (const auto& k : steps)
        EXPECT_EQ(dm::ChoiceAfter(k.current, k.count, k.page, k.action), k.next)
            << k.current << " of " << k.count << ", action " << static_cast<int>(k.action);
    const std::vector<std::string> interval{"0", "半音", "2度", "短3度", "長3度", "4度", "増4度",
                                            "5度", "短6度", "長6度", "短7度", "長7度", "ｵｸﾀｰﾌﾞ"};
    const std::vector<std::string> letters{"apple", "Bee", "avocado", "berry"};
    const struct {
        const std::vector<std::string>& items;
        int current;
        WPARAM typed;
        int found;
    } searches[] = {
        {interval, 0, '5', 7},  {interval, 12, '4', 5}, {interval, 5, '4', 5}, {interval, 2, 'A', -1},
        {letters, 0, 'A', 2},   {letters, 2, 'A', 0},   {letters, 0, 'B', 1},  {letters, 1, 'B', 3},
        {letters, -1, 'A', 0},  {interval, 3, '0', 0},
    };
    for (const auto& k : searches)
        EXPECT_EQ(dm::ChoiceByCharacter(k.items, k.current, k.typed), k.found)
            << static_cast<char>(k.typed) << " from " << k.current;
}

// The button drawn as default: the focused push button, else the default id,
// the template's last BS_DEFPUSHBUTTON ("試聴する", not "終了する").
TEST(DialogManager, DefaultButton)
{
    const std::vector<dm::Control> c = Shown(kMainDialogTemplate);
    EXPECT_EQ(dm::DefaultId(c), IDC_LISTEN);
    const struct {
        std::size_t focused;
        int shown;
    } cases[] = {
        {At(c, IDOK), IDOK},
        {At(c, IDC_BROWSE_INPUT), IDC_BROWSE_INPUT},
        {At(c, IDC_RUN), IDC_RUN},
        {At(c, IDC_ABOUT), IDC_ABOUT},
        {At(c, IDC_LISTEN), IDC_LISTEN},
        {At(c, IDC_INPUT_EDIT), IDC_LISTEN},
        {At(c, IDC_CENTS_COMBO), IDC_LISTEN},
        {At(c, IDC_PROGRESS), IDC_LISTEN},
        {kOutputLabel, IDC_LISTEN},
        {dm::kNone, IDC_LISTEN},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Name(c, dm::ShownDefault(c, k.focused)), Name(c, At(c, k.shown)))
            << "focus on " << Name(c, k.focused);

    const std::vector<dm::Control> box = Shown(kVersionBoxTemplate);
    EXPECT_EQ(dm::DefaultId(box), IDOK);
    // No BS_DEFPUSHBUTTON: no default id, and off a button nothing looks default.
    const ControlRow rows[] = {
        {1, ControlClass::Button, "a", 0, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
        {2, ControlClass::Edit, "", 0, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    };
    const std::vector<dm::Control> plain = {{&rows[0], true, true, false}, {&rows[1], true, true, false}};
    EXPECT_EQ(dm::DefaultId(plain), 0);
    EXPECT_EQ(dm::ShownDefault(plain, 1), dm::kNone);
    EXPECT_EQ(dm::ShownDefault(plain, 0), 0u);
}

// Base units from the font's metrics and dialog units in pixels, each number
// rounded to nearest (halves away from zero).
TEST(DialogManager, DialogUnits)
{
    const struct {
        int width;
        int height;
        int x;
    } fonts[] = {{337, 13, 6}, {338, 13, 7}, {389, 13, 7}, {390, 13, 8}};
    for (const auto& f : fonts) {
        const dm::BaseUnits base = dm::BaseUnitsOf(f.width, f.height);
        EXPECT_EQ(base.x, f.x) << f.width;
        EXPECT_EQ(base.y, f.height) << f.width;
    }
    EXPECT_EQ(dm::PointsToPixels(9), 12);
    EXPECT_EQ(dm::PointsToPixels(10), 13);   // 13.33
    EXPECT_EQ(dm::PointsToPixels(15), 20);   // exactly 20
    const dm::BaseUnits base{7, 13};
    // The quit button, 73, 180, 43 x 22 units: origin and size.
    EXPECT_EQ(dm::DialogUnitsToPixels({73, 180, 43, 22}, base), (CRect{128, 293, 75, 36}));
    // 2 * 7 / 4 = 3.5 and 4 * 13 / 8 = 6.5 round away from zero.
    EXPECT_EQ(dm::DialogUnitsToPixels({2, 4, -2, -4}, base), (CRect{4, 7, -4, -7}));
    EXPECT_EQ(dm::DialogUnitsToPixels({1, 1, 3, 3}, base), (CRect{2, 2, 5, 5}));
}

} // namespace
