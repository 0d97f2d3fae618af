#include "system_thread.h"

#include <windows.h>

namespace system_thread {

namespace {

// What the system's thread entry hands on to the plain one.
struct ThreadStart {
    void (*entry)(void*);
    void* argument;
};

DWORD WINAPI RunThread(void* parameter)
{
    const ThreadStart start = *static_cast<ThreadStart*>(parameter);
    delete static_cast<ThreadStart*>(parameter);
    start.entry(start.argument);
    return 0;
}

// A Thread* is the system's thread handle itself.
HANDLE SystemHandle(Thread* thread)
{
    return reinterpret_cast<HANDLE>(thread);
}

} // namespace

Thread* Start(void (*entry)(void*), void* argument, std::uint32_t* id)
{
    ThreadStart* start = new ThreadStart{entry, argument};
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunThread, start, 0, &threadId);
    if (thread == nullptr) {
        delete start;
        return nullptr;
    }
    *id = threadId;
    return reinterpret_cast<Thread*>(thread);
}

bool WaitForEnd(Thread* thread, std::uint32_t milliseconds)
{
    return WaitForSingleObject(SystemHandle(thread), milliseconds) == WAIT_OBJECT_0;
}

void Release(Thread* thread)
{
    CloseHandle(SystemHandle(thread));
}

} // namespace system_thread
