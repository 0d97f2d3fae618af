/*
 * Checks thread start, waiting and stop requests with a procedure that spins until released, so
 * that they can be tried while the thread is surely alive. The Held objects sit on the test's
 * stack and are shared through atomics, which is why the tests release and wait for both threads
 * before returning.
 */
#include "thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A procedure that holds its thread until released and reports the stop
// request it saw.
struct Held {
    std::atomic<bool> running{false};
    std::atomic<bool> released{false};
    std::atomic<bool> sawStop{false};
};

DWORD HeldProc(void* argument)
{
    Held* held = static_cast<Held*>(argument);
    held->running = true;
    while (!held->released)
        std::this_thread::yield();
    // Read after the release, so a stop requested before it is seen here.
    held->sawStop = ThreadStopRequested();
    return 0;
}

TEST(Thread, RunsAtOnceAndIsWaitedForUntilItsProcedureReturns)
{
    Held first;
    Held second;
    DWORD firstId = 0;
    DWORD secondId = 0;
    const HANDLE a = CreateThread(HeldProc, &first, &firstId);
    const HANDLE b = CreateThread(HeldProc, &second, &secondId);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(firstId, 0u);
    EXPECT_NE(firstId, secondId);

    // Once running is set the procedure is spinning, so both waits below must give up.
    while (!first.running)
        std::this_thread::yield();
    EXPECT_FALSE(WaitForThread(a, 0));
    EXPECT_FALSE(WaitForThread(a, 20));
    first.released = true;
    second.released = true;
    EXPECT_TRUE(WaitForThread(a, 10000));
    EXPECT_TRUE(WaitForThread(b, 10000));
    EXPECT_TRUE(WaitForThread(a, 0));           // and stays ended
    // A null handle counts as a thread that has ended.
    EXPECT_TRUE(WaitForThread(nullptr, 0));
}

TEST(Thread, StopRequestReachesOnlyItsThread)
{
    Held stopped;
    Held other;
    DWORD id = 0;
    const HANDLE a = CreateThread(HeldProc, &stopped, &id);
    const HANDLE b = CreateThread(HeldProc, &other, &id);
    ASSERT_TRUE(a && b);
    // Both requests come before the releases, so each procedure looks at its stop state after
    // them.
    RequestThreadStop(a);
    RequestThreadStop(nullptr);
    EXPECT_FALSE(ThreadStopRequested());        // not on the caller's thread
    stopped.released = true;
    other.released = true;
    ASSERT_TRUE(WaitForThread(a, 10000));
    ASSERT_TRUE(WaitForThread(b, 10000));
    EXPECT_TRUE(stopped.sawStop);
    EXPECT_FALSE(other.sawStop);
    RequestThreadStop(a);                       // a finished thread is ignored
}

// A dropped handle leaves the thread running to its end.
TEST(Thread, OutlivesItsHandle)
{
    // Static because the thread may still be running if the loop below gives up; reset for a
    // repeated run in the same process.
    static std::atomic<bool> ran{false};
    ran = false;
    DWORD id = 0;
    HANDLE handle = CreateThread(
        [](void*) -> DWORD {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ran = true;
            return 0;
        },
        nullptr, &id);
    ASSERT_TRUE(handle);
    handle = nullptr;
    // With the handle gone there is nothing to wait on, so the flag is polled, for about 1000 x 10
    // ms = 10 s at most.
    for (int i = 0; i < 1000 && !ran; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ran);
}

} // namespace
