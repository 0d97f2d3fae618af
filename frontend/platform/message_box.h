// The message box service: one for the whole front end (CWnd::MessageBox and the
// job runner's error box both end here). Tests answer boxes through a hook.
#pragma once

#include "types.h"

#include <functional>
#include <string>

// Buttons and icons, combined with |; MB_TYPEMASK selects the buttons.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONERROR = 0x0010;

struct MessageBoxRequest {
    HWND owner;   // null: the box has no owner window
    std::string text;
    std::string caption;
    UINT type;
};

// A set hook receives every box instead of the screen and returns its answer
// (IDOK or IDCANCEL). An empty hook restores real boxes.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxHook(MessageBoxHook hook);

// Shows a box and returns the button pressed; callable from any thread, the
// caller waits for the answer. The buttons read "OK" and "キャンセル".
// With an owner the box is modal over the owner's dialog. Without one it blocks
// no window: the dialogs stay usable while it is open, and it closes with the
// user interface. Without a hook and without a running dialog (none started yet,
// or the user interface has ended, also while the caller waits) the answer is
// IDOK at once.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);
