#pragma once
// The mutex and condition variable of the engine's threads. On POSIX systems
// they are the standard ones. On Windows the standard ones come from
// winpthreads, where every contended lock, every wait and every wake is a call
// on a system event or semaphore (under Wine a round trip to its server, some
// ten thousand of them in one pass); there they are the system's slim
// reader/writer lock and condition variable, which wait and wake by address.
// Both meet the standard's requirements for std::unique_lock and
// std::lock_guard.

#include <mutex>

#if defined(_WIN32)

class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    void lock();
    void unlock();

private:
    friend class Condition;
    void* lock_ = nullptr;  // an SRWLOCK, which is one pointer, unlocked when null
};

class Condition {
public:
    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;
    // `lock` holds its mutex; it is released while waiting.
    void wait(std::unique_lock<Mutex>& lock);
    template <typename Predicate>
    void wait(std::unique_lock<Mutex>& lock, Predicate ready)
    {
        while (!ready())
            wait(lock);
    }
    void notify_one();
    void notify_all();

private:
    void* condition_ = nullptr;  // a CONDITION_VARIABLE, which is one pointer, empty when null
};

#else

#include <condition_variable>

using Mutex = std::mutex;
using Condition = std::condition_variable;

#endif
