#pragma once
// The tests' one way of waiting for something another thread or process does.

#include <functional>

// Checks done() until it holds and returns true; false after 20 s, so that a
// hang fails a test instead of stopping the run. Between checks idle() runs (a
// dialog test spins its event loop there); by default a sleep of 2 ms.
bool WaitFor(const std::function<bool()>& done, const std::function<void()>& idle = nullptr);
