// The worker threads of every system: the system's thread (system_thread.h)
// and the stop request that the layer keeps beside it. The thread is never
// killed, it stops calling back once asked to.
#include "thread.h"

#include "system_thread.h"

#include <atomic>

struct ThreadState {
    ThreadState() = default;
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;
    ~ThreadState()
    {
        if (system != nullptr)
            system_thread::Release(system);
    }

    std::atomic<bool> stopRequested{false};
    system_thread::Thread* system = nullptr;
};

namespace {

thread_local ThreadState* t_current = nullptr;

// The new thread's own reference keeps its state alive past a dropped handle.
struct Start {
    HANDLE state;
    ThreadProc proc;
    void* argument;
};

void RunStart(void* parameter)
{
    Start* start = static_cast<Start*>(parameter);
    t_current = start->state.get();
    start->proc(start->argument);
    t_current = nullptr;
    delete start;
}

} // namespace

HANDLE CreateThread(ThreadProc proc, void* argument, DWORD* threadId)
{
    HANDLE state = std::make_shared<ThreadState>();
    Start* start = new Start{state, proc, argument};
    std::uint32_t id = 0;
    state->system = system_thread::Start(RunStart, start, &id);
    if (state->system == nullptr) {
        delete start;
        return nullptr;
    }
    *threadId = id;
    return state;
}

void RequestThreadStop(const HANDLE& thread)
{
    if (thread)
        thread->stopRequested = true;
}

bool ThreadStopRequested()
{
    return t_current != nullptr && t_current->stopRequested;
}

bool WaitForThread(const HANDLE& thread, DWORD milliseconds)
{
    return !thread || system_thread::WaitForEnd(thread->system, milliseconds);
}
