// The standard library's threads behind system_thread.h, for every system whose
// compiler has them (Linux here); win32/ has the system's own.
#include "system_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace system_thread {

namespace {

// Whether the entry has returned; shared by the thread and its handle.
struct Ending {
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
};

std::atomic<std::uint32_t> g_nextThreadId{1};

} // namespace

struct Thread {
    std::shared_ptr<Ending> ending = std::make_shared<Ending>();
};

Thread* Start(void (*entry)(void*), void* argument, std::uint32_t* id)
{
    auto thread = std::make_unique<Thread>();
    try {
        std::thread([ending = thread->ending, entry, argument] {
            entry(argument);
            std::lock_guard<std::mutex> lock(ending->mutex);
            ending->finished = true;
            ending->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    *id = g_nextThreadId++;
    return thread.release();
}

bool WaitForEnd(Thread* thread, std::uint32_t milliseconds)
{
    Ending& ending = *thread->ending;
    std::unique_lock<std::mutex> lock(ending.mutex);
    return ending.ended.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [&] { return ending.finished; });
}

void Release(Thread* thread)
{
    delete thread;
}

} // namespace system_thread
