// Helpers that drive dialogs through their real controls, as a user would, on
// either system: the tests are the same, only these helpers' implementation
// differs (qt/ and win32/).
#pragma once

#include "dialog.h"

#include <functional>
#include <string>
#include <vector>

// Runs body with the dialogs' system set up (on Linux the toolkit's one
// application object, headless unless QT_QPA_PLATFORM says otherwise) and
// returns its result: the entry of a program of dialog scenarios.
int WithDialogSystem(int argc, char** argv, const std::function<int()>& body);

// Runs dialog modally; body runs on the dialog's thread once its window is up.
// A dialog still open after a generous time is ended with -2 (and the test
// fails), so that a broken test cannot hang the run.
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
int BarPosition(int id);
// Every position progress bar id takes from now on, in order (changes only).
void RecordBarPositions(int id, std::vector<int>* positions);
// The caption's close box.
void PressCloseBox();
// Presses and releases key (VK_...) on the control, which takes the focus
// first, through the dialog's own key handling; then lets events run.
void PressKey(int id, WPARAM key);
// Opens a drop-down list's list, and whether it is open.
void OpenList(int id);
bool IsListOpen(int id);
// The id of the control with the focus (0 for the dialog itself, -1 none).
int FocusedId();
// A control's rectangle in the dialog's client area, in pixels.
CRect ControlRect(int id);
// The system menu's entries in order; a separator's text is empty.
std::vector<std::string> SystemMenuTexts();
// Whether push button id is drawn as the dialog's default button.
bool LooksDefault(int id);
