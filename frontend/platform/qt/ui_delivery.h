// Layer-internal: calls delivered to a dialog's thread, and the gate through
// which other threads reach the main window. A DialogLife is one run of one
// dialog, from the creation of its window to its end.
#pragma once

#include <functional>
#include <memory>
#include <shared_mutex>

class CWnd;
class QWidget;

struct DialogLife;
using DialogLifePtr = std::shared_ptr<DialogLife>;

// Registers a dialog as running on the calling thread; widget receives the
// delivered calls.
DialogLifePtr StartDialogLife(const CWnd* dialog, QWidget* widget);

// Marks the run ended: pending calls are dropped and their callers released,
// later ones reach nothing. For the main window (mainWindow) it then takes the
// main-window gate once, so that no other thread is still inside a
// MainWndAccess that saw it running. Other dialogs skip the gate: no
// MainWndAccess returns them, and a worker inside one may be waiting for a call
// to the main window that only this thread can run. Runs on the dialog's
// thread; a second call does nothing.
void EndDialogLife(const DialogLifePtr& life, bool mainWindow);

// Runs fn on the life's thread and waits for it; on that thread it runs at
// once. Returns false, without running fn, when there is no life or the run has
// ended (also when it ends while the call waits).
bool DeliverCall(const DialogLifePtr& life, const std::function<void()>& fn);

// Runs start(window, done) on the life's thread, window being the life's dialog
// window: start shows something that calls done() on that thread once it is
// finished. Waits until then or until the run ends, without holding the life's
// thread (called on that thread, its events are processed meanwhile). Returns
// whether done was called; false at once when there is no life or it has ended.
bool DeliverAndAwait(const DialogLifePtr& life,
                     const std::function<void(QWidget* window, std::function<void()> done)>& start);

// The first (outermost) running dialog's life, or null.
DialogLifePtr OutermostDialogLife();

// The innermost running dialog's widget; on the dialogs' thread only.
QWidget* ActiveDialogWidget();

bool IsDialogRunning(const CWnd* dialog);

// Shared while a MainWndAccess lives, exclusive for a dialog's end and for the
// application object's destruction. Never destroyed.
std::shared_mutex& MainWindowGate();
