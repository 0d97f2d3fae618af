/*
 * Starts, awaits and closes system threads for callers that see only plain types. StartThread puts
 * the entry and its argument in a heap record; RunThread copies and frees it before calling the
 * entry. The handle belongs to the caller until CloseThreadHandle.
 */
#include "native_thread.h"

#include <windows.h>

namespace native {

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

} // namespace

ThreadHandle StartThread(void (*entry)(void*), void* argument, std::uint32_t* id)
{
    ThreadStart* start = new ThreadStart{entry, argument};
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunThread, start, 0, &threadId);
    if (thread == nullptr) {
        // No thread took over the record, so it is freed here; *id stays unwritten.
        delete start;
        return nullptr;
    }
    *id = threadId;
    return thread;
}

bool WaitForThreadEnd(ThreadHandle thread, std::uint32_t milliseconds)
{
    return WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
}

void CloseThreadHandle(ThreadHandle thread)
{
    CloseHandle(thread);
}

} // namespace native
