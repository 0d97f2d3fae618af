/*
 * Runs procedures on detached threads whose handle is a shared state block, used by others to ask
 * for a stop and to wait for the end. Stopping is cooperative: the request only sets a flag, which
 * the procedure has to poll through ThreadStopRequested.
 */
#include "thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

struct ThreadState {
    std::atomic<bool> stopRequested{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
};

namespace {

std::atomic<DWORD> g_nextThreadId{1};
thread_local ThreadState* t_current = nullptr;

} // namespace

HANDLE CreateThread(ThreadProc proc, void* argument, DWORD* threadId)
{
    auto state = std::make_shared<ThreadState>();
    const DWORD id = g_nextThreadId++;
    try {
        // The thread keeps its own reference, so the state outlives a dropped handle.
        std::thread([state, proc, argument] {
            t_current = state.get();
            proc(argument);
            // Setting the flag under the mutex keeps a waiter from missing the notification
            // between its test and its sleep.
            std::lock_guard<std::mutex> lock(state->mutex);
            state->finished = true;
            state->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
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
    // The pointer is null on threads that CreateThread did not start, so they are never told to
    // stop.
    return t_current != nullptr && t_current->stopRequested;
}

bool WaitForThread(const HANDLE& thread, DWORD milliseconds)
{
    if (!thread)
        return true;
    std::unique_lock<std::mutex> lock(thread->mutex);
    return thread->ended.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [&] { return thread->finished; });
}
