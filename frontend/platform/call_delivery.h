// Layer-internal: a call delivered to a running dialog's thread, as a sent
// window message is. Each backend delivers it its own way (through the
// toolkit's event queue, or as a message to the dialog's window).
#pragma once

#include "dialog_life.h"

#include <functional>

// Runs fn on the life's thread and waits for it; on that thread it runs at
// once. Returns false, without running fn, when there is no life or the run has
// ended (also when it ends while the call waits).
bool DeliverCall(const DialogLifePtr& life, const std::function<void()>& fn);
