// Layer-internal: the runs of the dialogs, kept alike on every system. A
// DialogLife is one run of one dialog, from the creation of its window to its
// end. Each backend delivers calls from other threads to a running dialog
// (call_delivery.h) and supplies the two hooks at the end of this file.
#pragma once

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>

class CWnd;

struct DialogLife {
    const CWnd* dialog;
    void* window;   // the backend's window, alive until the run has ended
    std::thread::id thread;
    bool ended = false;   // under DialogLifeMutex()
};
using DialogLifePtr = std::shared_ptr<DialogLife>;

// Registers a dialog as running on the calling thread with its window.
DialogLifePtr StartDialogLife(const CWnd* dialog, void* window);

// Marks the run ended: from now on calls to it reach nothing (DialogLifeEnded).
// For the main window (mainWindow) it then takes the main-window gate once
// (AwaitMainWindowGate), so that no other thread is still inside a
// MainWndAccess that saw it running. Other dialogs skip the gate: no
// MainWndAccess returns them, and a worker inside one may be waiting for a call
// to the main window that only this thread can run. Runs on the dialog's
// thread; a second call does nothing.
void EndDialogLife(const DialogLifePtr& life, bool mainWindow);

bool HasEnded(const DialogLifePtr& life);

// The first (outermost) and the last (innermost) running dialog's life, the
// innermost of those on the calling thread; null when there is none.
DialogLifePtr OutermostDialogLife();
DialogLifePtr InnermostDialogLife();
DialogLifePtr InnermostDialogLifeOfThisThread();

bool IsDialogRunning(const CWnd* dialog);

// Guards every life's `ended` and the list of running ones. Never destroyed:
// worker threads may still deliver while statics are destroyed at exit.
std::mutex& DialogLifeMutex();

// Shared while a MainWndAccess lives, exclusive for a dialog's end and for the
// application object's destruction. Never destroyed.
std::shared_mutex& MainWindowGate();

// Backend hook: called under DialogLifeMutex() once a run has ended; calls
// waiting for it are let go.
void DialogLifeEnded(const DialogLife& life);

// Backend hook: takes gate (MainWindowGate, deferred) on the dialog's thread,
// without leaving a worker that waits for this thread blocked meanwhile.
void AwaitMainWindowGate(std::unique_lock<std::shared_mutex>& gate);
