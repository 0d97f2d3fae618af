#include "dialog_manager.h"

#include "messages.h"
#include "styles.h"

#include <algorithm>

namespace dialog_manager {

namespace {

bool IsArrow(WPARAM key)
{
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

// DLGC_WANTARROWS: edits and drop-down lists use the arrows themselves.
bool WantsArrows(const Control& control)
{
    return control.row->controlClass == ControlClass::Edit ||
           control.row->controlClass == ControlClass::ComboBox;
}

bool IsPushButton(const Control& control)
{
    const DWORD type = control.row->style & BS_TYPEMASK;
    return control.row->controlClass == ControlClass::Button &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

bool IsGroupStart(const Control& control)
{
    return (control.row->style & WS_GROUP) != 0;
}

} // namespace

KeyAction ActionOf(const std::vector<Control>& controls, std::size_t focused, const Key& key)
{
    const Control* control = focused == kNone ? nullptr : &controls[focused];
    const bool listOpen = control && control->listOpen;
    if (key.alt) {
        if (key.virtualKey == VK_RETURN)
            return KeyAction::Nothing;
        if (key.virtualKey == VK_SPACE)
            return KeyAction::SystemMenu;
        if (key.virtualKey == VK_F4 && !listOpen)
            return KeyAction::Close;
        return KeyAction::Control;
    }
    // An open list is a window of its own and keeps its keys.
    if (listOpen)
        return KeyAction::Control;
    switch (key.virtualKey) {
    case VK_TAB:
        return KeyAction::MoveTab;
    case VK_RETURN:
        return KeyAction::PressDefault;
    case VK_ESCAPE:
        return KeyAction::Cancel;
    default:
        if (IsArrow(key.virtualKey) && control && !WantsArrows(*control))
            return KeyAction::MoveInGroup;
        return KeyAction::Control;
    }
}

bool CanTakeFocus(const Control& control)
{
    return control.visible && control.enabled;
}

std::size_t NextInGroup(const std::vector<Control>& controls, std::size_t index, bool forward)
{
    const std::size_t count = controls.size();
    std::size_t first = index;
    for (std::size_t step = 0; step < count && !IsGroupStart(controls[first]); ++step)
        first = (first + count - 1) % count;
    std::size_t size = 1;
    while (size < count && !IsGroupStart(controls[(first + size) % count]))
        ++size;
    const std::size_t at = (index + count - first) % count;
    for (std::size_t step = 1; step < size; ++step) {
        const std::size_t offset = forward ? (at + step) % size : (at + size - step) % size;
        const std::size_t next = (first + offset) % count;
        if (CanTakeFocus(controls[next]))
            return next;
    }
    return kNone;
}

std::size_t NextTabStop(const std::vector<Control>& controls, std::size_t index, bool forward)
{
    const std::size_t count = controls.size();
    // From the dialog itself the walk starts just before the first control
    // (after the last one, going back).
    const std::size_t start = index == kNone ? (forward ? count - 1 : 0) : index;
    const std::size_t steps = index == kNone ? count : count - 1;
    for (std::size_t step = 1; step <= steps; ++step) {
        const std::size_t next = forward ? (start + step) % count : (start + count - step) % count;
        if ((controls[next].row->style & WS_TABSTOP) && CanTakeFocus(controls[next]))
            return next;
    }
    return kNone;
}

std::size_t FocusAfter(const std::vector<Control>& controls, std::size_t focused, const Key& key)
{
    std::size_t next = kNone;
    switch (ActionOf(controls, focused, key)) {
    case KeyAction::MoveInGroup:
        next = NextInGroup(controls, focused, key.virtualKey == VK_RIGHT || key.virtualKey == VK_DOWN);
        break;
    case KeyAction::MoveTab:
        next = NextTabStop(controls, focused, !key.shift);
        break;
    default:
        break;
    }
    return next == kNone ? focused : next;
}

ListAction ListActionOf(const Key& key)
{
    const WPARAM k = key.virtualKey;
    if (k == VK_F4)
        return ListAction::Toggle;
    if (key.alt)
        return k == VK_UP || k == VK_DOWN ? ListAction::Toggle : ListAction::None;
    switch (k) {
    case VK_UP:
    case VK_LEFT:
        return ListAction::Previous;
    case VK_DOWN:
    case VK_RIGHT:
        return ListAction::Next;
    case VK_HOME:
        return ListAction::First;
    case VK_END:
        return ListAction::Last;
    case VK_PRIOR:
        return ListAction::PageUp;
    case VK_NEXT:
        return ListAction::PageDown;
    default:
        return (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z') ? ListAction::Character
                                                               : ListAction::None;
    }
}

int ChoiceAfter(int current, int count, int page, ListAction action)
{
    const int pageStep = std::max(page - 1, 1);
    switch (action) {
    case ListAction::Previous:
        return std::clamp(current - 1, 0, count - 1);
    case ListAction::Next:
        return std::clamp(current + 1, 0, count - 1);
    case ListAction::First:
        return 0;
    case ListAction::Last:
        return count - 1;
    case ListAction::PageUp:
        return std::clamp(current - pageStep, 0, count - 1);
    case ListAction::PageDown:
        return std::clamp(current + pageStep, 0, count - 1);
    default:
        return current;
    }
}

int ChoiceByCharacter(const std::vector<std::string>& items, int current, WPARAM typed)
{
    const int count = static_cast<int>(items.size());
    for (int step = 1; step <= count; ++step) {
        const int i = ((current < 0 ? -1 : current) + step) % count;
        const std::string& text = items[static_cast<std::size_t>(i)];
        const char first = text.empty() ? '\0' : text[0];
        const char upper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
        if (static_cast<WPARAM>(static_cast<unsigned char>(upper)) == typed)
            return i;
    }
    return -1;
}

int DefaultId(const std::vector<Control>& controls)
{
    int id = 0;
    for (const Control& control : controls)
        if (control.row->controlClass == ControlClass::Button &&
            (control.row->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            id = control.row->id;
    return id;
}

std::size_t ShownDefault(const std::vector<Control>& controls, std::size_t focused)
{
    if (focused != kNone && IsPushButton(controls[focused]))
        return focused;
    const int id = DefaultId(controls);
    for (std::size_t i = 0; id != 0 && i < controls.size(); ++i)
        if (controls[i].row->id == id && IsPushButton(controls[i]))
            return i;
    return kNone;
}

namespace {

// a * b / c rounded to nearest, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / c);
}

} // namespace

BaseUnits BaseUnitsOf(int widthOf52Letters, int fontHeight)
{
    return BaseUnits{(widthOf52Letters / 26 + 1) / 2, fontHeight};
}

int PointsToPixels(int points)
{
    return MulDiv(points, 96, 72);
}

CRect DialogUnitsToPixels(const CRect& units, const BaseUnits& base)
{
    return CRect{MulDiv(units.left, base.x, 4), MulDiv(units.top, base.y, 8),
                 MulDiv(units.right, base.x, 4), MulDiv(units.bottom, base.y, 8)};
}

} // namespace dialog_manager
