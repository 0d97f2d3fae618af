/*
 * Polls a condition against a steady clock, so that setting the system time neither stretches nor
 * cuts the wait.
 */
#include "wait.h"

#include <chrono>
#include <thread>

bool WaitFor(const std::function<bool()>& done, const std::function<void()>& idle)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    // The condition is asked before the deadline, so one that already holds returns without
    // idling.
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        if (idle)
            idle();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
