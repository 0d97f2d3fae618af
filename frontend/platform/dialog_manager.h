// The rules of the Windows dialog manager that a dialog of the layer follows,
// as plain functions of its controls (template rows in template order) and
// their states: what a key does, where it moves the focus, which push button
// is drawn as default, and how dialog units become pixels. A backend without
// the system's dialog manager (qt/) applies them; win32/ has the real one.
#pragma once

#include "resources.h"
#include "types.h"

#include <cstddef>
#include <string>
#include <vector>

namespace dialog_manager {

// One control as the rules see it: its template row and its state now.
struct Control {
    const ControlRow* row;
    bool visible;
    bool enabled;
    bool listOpen;   // a drop-down list whose list is open
};

// An index into a dialog's controls, or kNone (no control: the dialog itself,
// or nowhere to go).
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// A key press as the dialog manager reads it.
struct Key {
    WPARAM virtualKey;
    bool alt;
    bool shift;
};

enum class KeyAction {
    Control,       // the focused control's own key: the dialog passes it on
    MoveInGroup,   // an arrow: the focus moves within the group
    MoveTab,       // Tab, Shift+Tab: the focus moves to the next (previous) tab stop
    PressDefault,  // Enter: the button drawn as default is pressed
    Cancel,        // Esc: the dialog is cancelled (IDCANCEL)
    SystemMenu,    // Alt+Space: the system menu opens
    Close,         // Alt+F4: the window's close command, as the close box gives it
    Nothing,       // Alt+Return: a system key that presses nothing
};

// What key does with the focus on control focused (kNone: the dialog itself).
// Edits and drop-down lists keep the arrows, an open list also Enter, Esc and
// Alt+F4 (which closes it); Alt with any other key is the control's.
KeyAction ActionOf(const std::vector<Control>& controls, std::size_t focused, const Key& key);

// Whether the dialog manager may give a control the focus: shown and enabled,
// whatever its kind.
bool CanTakeFocus(const Control& control);

// The control an arrow moves the focus to from index (forward: Right, Down):
// the next (previous) one of its group that can take the focus, wrapping
// around inside the group. A group starts at a control with WS_GROUP and runs
// up to the next one; the controls form a ring, so those before the first
// WS_GROUP belong to the last group. kNone when no other control of the group
// can take the focus.
std::size_t NextInGroup(const std::vector<Control>& controls, std::size_t index, bool forward);

// The control Tab (forward) or Shift+Tab moves the focus to from index (kNone:
// from the dialog itself): the next (previous) control with WS_TABSTOP that
// can take the focus, in template order, wrapping around. kNone when there is
// none other.
std::size_t NextTabStop(const std::vector<Control>& controls, std::size_t index, bool forward);

// Where the focus is after key on focused: the control it moves to, or focused
// itself when the key moves no focus.
std::size_t FocusAfter(const std::vector<Control>& controls, std::size_t focused, const Key& key);

// What a key does in a drop-down list, open or closed, as the system's combo
// box takes it (measured under Wine's common controls): Up and Left choose the
// previous item, Down and Right the next, Home and End the first and the last,
// Page Up and Page Down a page away, each at once and reported even at an end;
// a letter or digit chooses the next item that begins with it (and closes an
// open list); F4, Alt+Up and Alt+Down open a closed list and close an open one,
// keeping the item, as Alt+F4 closes an open one (a closed list never sees it:
// it closes the dialog). Other keys are not the list's.
enum class ListAction { Previous, Next, First, Last, PageUp, PageDown, Character, Toggle, None };
ListAction ListActionOf(const Key& key);

// The item chosen by one step of action from current in a list of count items
// whose open list shows page items: a page moves by page - 1 items; the choice
// stays inside the list.
int ChoiceAfter(int current, int count, int page, ListAction action);

// The item that typed (an upper-case ASCII letter or digit, as a virtual key)
// chooses among items: the first one after current, going round, whose text
// begins with it in either case; -1 when none does.
int ChoiceByCharacter(const std::vector<std::string>& items, int current, WPARAM typed);

// The dialog's default id: the template's last BS_DEFPUSHBUTTON, since the
// dialog manager hands the default on as it creates the controls; 0 when
// there is none.
int DefaultId(const std::vector<Control>& controls);

// The push button drawn as the dialog's default: the focused one when a push
// button has the focus, else the default id's; kNone when there is none.
std::size_t ShownDefault(const std::vector<Control>& controls, std::size_t focused);

// The base units of a dialog font: the average width of the 52 Latin letters
// (from their total width, rounded to nearest) and the font's height.
struct BaseUnits {
    int x;
    int y;
};
BaseUnits BaseUnitsOf(int widthOf52Letters, int fontHeight);

// A font's pixel size at 96 dots per inch.
int PointsToPixels(int points);

// The height of a drop-down list's closed box in vertical dialog units,
// whatever height its template gives (that is the open list's): 21 pixels
// under Wine's common controls for the dialog's font, whose base unit y is 13.
constexpr int kDropDownBoxUnits = 13;

// Dialog units to pixels: each of the four numbers converted on its own (x by
// base units x / 4, y by y / 8, rounded to nearest), as MapDialogRect does, so
// a rectangle given as origin and size stays one.
CRect DialogUnitsToPixels(const CRect& units, const BaseUnits& base);

} // namespace dialog_manager
