// The Win32 calls of the test harness that the layer's backend does not make,
// in plain C++ types (the system's headers clash with the layer's names).
#pragma once

#include "native.h"

#include <functional>
#include <string>
#include <vector>

namespace harness_native {

// Runs fn once from this thread's message loop after milliseconds; returns an
// id for CancelTimer.
unsigned StartTimer(unsigned milliseconds, std::function<void()> fn);
void CancelTimer(unsigned id);

// Runs the messages waiting for this thread, then sleeps a little.
void PumpMessages();

// Holds Shift down in this thread's key state, or releases it.
void HoldShift(bool down);
// Holds Alt down in the thread's key state, or lets it go (the system reads
// it for Alt+F4).
void HoldAlt(bool down);

// What a screen reader reads of a control through the system's accessibility
// (the object AccessibleObjectFromWindow gives for its client area).
struct AccessibleSeen {
    bool found = false;       // the system gave an object
    std::string name;         // get_accName, empty when it gives none
    bool statusRole = false;  // get_accRole gives ROLE_SYSTEM_STATUSBAR
    std::string value;        // get_accValue
    std::string shortcut;     // get_accKeyboardShortcut
};
AccessibleSeen Accessible(native::Window control);

// The window with the keyboard focus, or null.
native::Window FocusedWindow();
// This thread's active window, or null.
native::Window ActiveWindow();

// Left, top, right, bottom of window in the client area of dialog, in pixels.
std::vector<int> RectInClient(native::Window dialog, native::Window window);

// A drop-down list's list window (COMBOBOXINFO's) as shown, in screen pixels:
// its top, the closed box's bottom, the items inside its client area whole and
// whether its vertical scroll bar shows.
struct ListView {
    int top = 0;
    int boxBottom = 0;
    int itemsShown = 0;
    bool scrollBar = false;
};
ListView DroppedList(native::Window combo);

// The texts of a menu's entries in order; a separator's is empty.
std::vector<std::string> MenuTexts(native::Handle menu);

// Whether this thread runs a menu's own loop (an open menu), and ending it.
bool InMenuMode();
void EndMenus();

// A right click on dialog's caption, as the system reports it to the window.
void RightClickCaption(native::Window dialog);

// The command id of the menu's entry at position.
unsigned MenuEntryId(native::Handle menu, int position);

// The texts of dialog's static controls in creation order.
std::vector<std::string> StaticTexts(native::Window dialog);

// The big icon of window, as WM_GETICON answers.
std::intptr_t BigIcon(native::Window window);

// A message box of this program, from any of its threads: the visible
// top-level dialog window that is not one of ours (isOurs), or null.
native::Window FindMessageBox(const std::function<bool(native::Window)>& isOurs);
// The box's text, the ids of its visible buttons and whether it has an icon.
std::string MessageBoxText(native::Window box);
std::vector<int> MessageBoxButtons(native::Window box);
bool MessageBoxShowsIcon(native::Window box);
native::Window Owner(native::Window window);
// Presses the box's button id, from any thread.
void PressMessageBoxButton(native::Window box, int id);

// Calls seen(position) whenever the progress bar's position changes.
void WatchBarPositions(native::Window bar, std::function<void(int)> seen);

// Calls seen(enabled) whenever window is enabled or disabled (WM_ENABLE).
void WatchEnabledStates(native::Window window, std::function<void(bool)> seen);

} // namespace harness_native
