// Backend-internal: calls delivered to a dialog's thread, and the gate through
// which other threads reach the main window. A DialogLife is one run of one
// dialog, from the creation of its window to its end.
#pragma once

#include "native.h"

#include <functional>
#include <memory>
#include <shared_mutex>

class CWnd;

struct DialogLife;
using DialogLifePtr = std::shared_ptr<DialogLife>;

// Registers a dialog as running on the calling thread with its window.
DialogLifePtr StartDialogLife(const CWnd* dialog, native::Window window);

// Marks the run ended: calls arriving from now on are dropped. For the main
// window (mainWindow) it then takes the main-window gate once, so that no other
// thread is still inside a MainWndAccess that saw it running; while it waits,
// the calls other threads send are let in (and dropped), so none of them stays
// blocked on this thread. Runs on the dialog's thread; a second call does
// nothing.
void EndDialogLife(const DialogLifePtr& life, bool mainWindow);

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

bool IsDialogRunning(const CWnd* dialog);

// Shared while a MainWndAccess lives, exclusive for a dialog's end and for the
// application object's destruction. Never destroyed.
std::shared_mutex& MainWindowGate();
