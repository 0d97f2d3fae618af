#include "system/thread_sync.h"

#include <windows.h>

namespace {

static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*),
              "the lock and the condition variable are one pointer each");

PSRWLOCK Srw(void*& slot) { return reinterpret_cast<PSRWLOCK>(&slot); }
PCONDITION_VARIABLE Cv(void*& slot) { return reinterpret_cast<PCONDITION_VARIABLE>(&slot); }

}  // namespace

void Mutex::lock() { AcquireSRWLockExclusive(Srw(lock_)); }

void Mutex::unlock() { ReleaseSRWLockExclusive(Srw(lock_)); }

void Condition::wait(std::unique_lock<Mutex>& lock)
{
    // With no time limit the wait returns only when woken (or spuriously,
    // which the callers' predicates allow for).
    (void)SleepConditionVariableSRW(Cv(condition_), Srw(lock.mutex()->lock_), INFINITE, 0);
}

void Condition::notify_one() { WakeConditionVariable(Cv(condition_)); }

void Condition::notify_all() { WakeAllConditionVariable(Cv(condition_)); }
