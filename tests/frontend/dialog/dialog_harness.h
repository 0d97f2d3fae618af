// Helpers that drive dialogs through their real controls, as a user would, on
// either system: the tests are the same, only these helpers' implementation
// differs (qt/ and win32/).
#pragma once

#include "dialog.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Runs body with the dialogs' system set up (on Linux the toolkit's one
// application object, headless unless QT_QPA_PLATFORM says otherwise) and
// returns its result: the entry of a program of dialog scenarios.
int WithDialogSystem(int argc, char** argv, const std::function<int()>& body);

// Runs dialog modally; body runs on the dialog's thread once its window is up.
// A dialog that does not open, or a body that does not run, fails the test.
// A run still open after 20 s fails the test, and its dialogs (the innermost
// first, one a second) are ended with -2, so that a broken dialog cannot hang
// the run. The actions below fail the test instead of acting once a dialog
// that RunModal runs has ended.
int RunModal(CDialog& dialog, const std::function<void()>& body);

// Runs fn from the event loop that is running next (for example inside a
// dialog that the current code is about to open).
void Later(const std::function<void()>& fn);

// Lets the dialog thread's event loop run for a moment: the idle step of
// WaitFor on that thread.
void SpinEvents();

// The controls of the innermost running dialog, by id.
// Clicks a button with the mouse.
void Click(int id);
// Replaces an edit's text with text, as typed.
void TypeText(int id, const std::string& text);
// Selects item index of a drop-down list with the arrow keys.
void SelectWithKeys(int id, int index);
// The window's text: a static's, an edit's, a button's, a drop-down list's
// selected item; id 0 is the dialog's caption.
std::string TextOf(int id);
bool IsEnabled(int id);
// Enables or disables a control, as the program's code does (a state for a
// test to start from).
void EnableControl(int id, bool enable);
int BarPosition(int id);
// Every position progress bar id takes from now on, in order (changes only).
void RecordBarPositions(int id, std::vector<int>* positions);
// Every enabled state control id takes from now on, in order (changes only).
void RecordEnabledStates(int id, std::vector<bool>* states);
// The caption's close box.
void PressCloseBox();
// Presses and releases key (VK_...) on the control, which takes the focus
// first (a drop-down list whose list is open keeps it), through the dialog's
// own key handling; then lets events run. flags:
// kWithAlt holds Alt (a system key), kFromKeypad presses the numeric keypad's,
// kWithShift holds Shift.
constexpr unsigned kWithAlt = 1;
constexpr unsigned kFromKeypad = 2;
constexpr unsigned kWithShift = 4;
void PressKey(int id, WPARAM key, unsigned flags = 0);
// Presses and releases key on whichever control has the focus, as PressKey
// does; on the dialog's window when none has it.
void PressKeyOnFocus(WPARAM key, unsigned flags = 0);
// Opens a drop-down list's list, and whether it is open.
void OpenList(int id);
bool IsListOpen(int id);
// An open drop-down list's list as shown, in screen pixels.
struct OpenListSeen {
    int top = 0;             // the list's top edge
    int boxBottom = 0;       // the closed box's bottom edge
    int itemsShown = 0;      // items shown whole
    bool scrollBar = false;  // a vertical scroll bar shows
};
OpenListSeen SeenOpenList(int id);
// Waits until the innermost dialog is the active window: the system's
// activation, which focuses the first tab stop of a dialog where no control
// has the focus, has come. False when it does not come.
bool WaitUntilActive();
// The id of the control with the focus; 0 when no control of the dialog has
// it (the keys then go to the dialog's window), -1 without a dialog.
int FocusedId();
// A control's rectangle in the dialog's client area, in pixels.
CRect ControlRect(int id);
// The system menu's entries in order; a separator's text is empty.
std::vector<std::string> SystemMenuTexts();
// Whether push button id is drawn as the dialog's default button.
bool LooksDefault(int id);
// Chooses the system menu's entry at position, as clicked in the open menu.
void ChooseSystemMenuEntry(int position);
// Whether the system menu is open, and closing it. On Windows an open menu
// runs a loop of its own until closed: ask from Later.
bool IsSystemMenuOpen();
void CloseSystemMenu();
// A click with the right mouse button on the caption.
void RightClickCaption();
// The texts of the statics, in creation order.
std::vector<std::string> StaticTexts();
// The big icon dialog's window shows, in the handle that the dialog's own
// messages (WM_QUERYDRAGICON) answer with on this system.
LRESULT ShownIcon(CDialog& dialog);

// What a screen reader reads of control id through the system's
// accessibility: Qt's interfaces on Linux, MSAA's object of the control's
// client area on Windows.
struct ScreenReaderSeen {
    bool found = false;     // the system gives an object
    std::string name;
    std::string shortcut;   // the key the control advertises
};
ScreenReaderSeen SeenByScreenReader(int id);

// A message box on screen, as the user sees it.
struct MessageBoxSeen {
    std::string text;
    std::string caption;
    std::vector<int> answers;   // its buttons' answers (IDOK, IDCANCEL), in increasing order
    bool errorIcon = false;
    bool ownedByDialog = false;   // owned by the innermost running dialog (else by no window)
};
// The message box open in this program, from whichever thread it was asked.
std::optional<MessageBoxSeen> OpenMessageBox();
// Presses the open box's button that gives answer.
void AnswerMessageBox(int answer);
