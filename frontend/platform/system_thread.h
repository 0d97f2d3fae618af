// Layer-internal: the system's threads under the layer's CreateThread, in plain
// C++ types. thread.cpp keeps the stop request beside them; each backend
// (std/ with the standard threads, win32/) starts, waits for and releases its own kind.
#pragma once

#include <cstdint>

namespace system_thread {

struct Thread;   // the backend's handle on one running or finished thread

// Starts entry(argument) on a new thread at once and stores its id. Returns
// null when the system cannot create a thread.
Thread* Start(void (*entry)(void*), void* argument, std::uint32_t* id);

// Waits up to milliseconds for the thread's entry to return; true when it has.
bool WaitForEnd(Thread* thread, std::uint32_t milliseconds);

// Gives up the handle; the thread runs on if it has not ended.
void Release(Thread* thread);

} // namespace system_thread
