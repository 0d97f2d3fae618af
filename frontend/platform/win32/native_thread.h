// Backend-internal: the Win32 thread calls in plain C++ types, for thread.cpp,
// which sees the layer's HANDLE and DWORD and so cannot include the system's
// headers.
#pragma once

#include <cstdint>

namespace native {

using ThreadHandle = void*;

// Starts entry(argument) on a new thread at once, with the default security and
// stack size. Returns the thread's handle and stores its id, or returns null
// when the system cannot create a thread.
ThreadHandle StartThread(void (*entry)(void*), void* argument, std::uint32_t* id);

// Waits up to milliseconds for the thread to end; true when it has.
bool WaitForThreadEnd(ThreadHandle thread, std::uint32_t milliseconds);

void CloseThreadHandle(ThreadHandle thread);

} // namespace native
