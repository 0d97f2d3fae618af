// The Qt backend's own side of call delivery (call_delivery.h): waiting for
// something shown on a dialog's thread, and the running dialog's widget.
#pragma once

#include "call_delivery.h"

#include <functional>

class QWidget;

// Runs start(window, done) on the life's thread, window being the life's dialog
// window: start shows something that calls done() on that thread once it is
// finished. Waits until then or until the run ends, without holding the life's
// thread (called on that thread, its events are processed meanwhile). Returns
// whether done was called; false at once when there is no life or it has ended.
bool DeliverAndAwait(const DialogLifePtr& life,
                     const std::function<void(QWidget* window, std::function<void()> done)>& start);

// The innermost running dialog's widget; on the dialogs' thread only.
QWidget* ActiveDialogWidget();
