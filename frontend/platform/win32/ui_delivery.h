// Backend-internal: calls delivered to a dialog's thread as messages sent to
// its window. The runs themselves are kept in dialog_life.h.
#pragma once

#include "dialog_life.h"
#include "native.h"

#include <functional>

// Runs fn on the life's thread and waits for it: there it runs at once, from
// another thread it is a message sent to the dialog's window. Returns false,
// without running fn, when there is no life or the run has ended.
bool DeliverCall(const DialogLifePtr& life, const std::function<void()>& fn);

// The dialog's side of a delivered call (the message's lParam): runs it unless
// the run has ended. Returns whether it ran.
bool RunDeliveredCall(const DialogLifePtr& life, std::intptr_t call);

// The innermost running dialog's window, or null; the innermost of those
// running on the calling thread, or null.
native::Window ActiveDialogWindow();
native::Window ActiveDialogWindowOfThisThread();
