// The Win32 backend's own side of call delivery (call_delivery.h), where a
// call from another thread is a message sent to the dialog's window: running
// it there, and the running dialogs' windows.
#pragma once

#include "call_delivery.h"
#include "native.h"

// The dialog's side of a delivered call (the message's lParam): runs it unless
// the run has ended. Returns whether it ran.
bool RunDeliveredCall(const DialogLifePtr& life, std::intptr_t call);

// The innermost running dialog's window, or null; the innermost of those
// running on the calling thread, or null.
native::Window ActiveDialogWindow();
native::Window ActiveDialogWindowOfThisThread();
