// Worker threads: the counterpart of CreateThread, plus a cooperative stop request
// that stands in for TerminateThread without killing anything.
#pragma once

#include "types.h"

#include <memory>

using ThreadProc = DWORD (*)(void* argument);

struct ThreadState;                         // shared by a thread and its handle
using HANDLE = std::shared_ptr<ThreadState>;

// Starts proc(argument) on a new thread at once and stores its id through threadId.
// Returns a null handle (and leaves *threadId alone) when no thread can be created.
HANDLE CreateThread(ThreadProc proc, void* argument, DWORD* threadId);

// Asks the thread to stop and returns at once; the thread learns of it through
// ThreadStopRequested(). A null handle or a finished thread is ignored.
void RequestThreadStop(const HANDLE& thread);

// Whether a stop was requested of the calling thread (false on threads that
// CreateThread did not start).
bool ThreadStopRequested();

// Waits up to the given milliseconds for the thread's procedure to return; true
// when it has (also for a null handle, which names no running thread).
bool WaitForThread(const HANDLE& thread, DWORD milliseconds);
