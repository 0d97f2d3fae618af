// Backend-internal: calls delivered to a dialog's thread through the toolkit's
// event queue. The runs themselves are kept in dialog_life.h.
#pragma once

#include "dialog_life.h"

#include <functional>

class QWidget;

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

// The innermost running dialog's widget; on the dialogs' thread only.
QWidget* ActiveDialogWidget();
