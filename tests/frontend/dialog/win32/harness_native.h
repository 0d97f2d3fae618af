// The Win32 calls of the test harness that the layer's backend does not make,
// in plain C++ types (the system's headers clash with the layer's names).
#pragma once

#include "native.h"

#include <functional>

namespace harness_native {

// Runs fn once from this thread's message loop after milliseconds; returns an
// id for CancelTimer.
unsigned StartTimer(unsigned milliseconds, std::function<void()> fn);
void CancelTimer(unsigned id);

// Runs the messages waiting for this thread, then sleeps a little.
void PumpMessages();

// Calls seen(position) whenever the progress bar's position changes.
void WatchBarPositions(native::Window bar, std::function<void(int)> seen);

} // namespace harness_native
