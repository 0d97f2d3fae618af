// The message box service: one for the whole front end (CWnd::MessageBox and the
// job runner's error box both end here). Tests answer boxes through a hook.
#pragma once

#include "types.h"

#include <functional>
#include <string>

// Buttons and icons, combined with |.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ICONERROR = 0x0010;

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    UINT type;
};

// A set hook receives every box instead of the screen and returns its answer
// (IDOK or IDCANCEL). An empty hook restores real boxes.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxHook(MessageBoxHook hook);

// Shows a modal box over the running dialog and returns the button pressed;
// callable from any thread (the box itself is shown on the dialog's thread, and
// the caller waits). Without a hook and without a running dialog (none started
// yet, or the user interface has ended, also while the caller waits) the answer
// is IDOK at once.
int ShowMessageBox(const char* text, const char* caption, UINT type);
