// Runs one console command line as a child process on a worker thread and reports
// through three plain callbacks: started, a piece of output text, finished.
#pragma once

#include "cstring.h"
#include "thread.h"
#include "types.h"

using JobFinishedCallback = void (*)(int result);
using JobStartedCallback = void (*)();
using JobOutputCallback = void (*)(CString text);

// The record handed from StartConsoleJob to the worker, which owns and frees it.
struct ConsoleJob {
    CString command;
    bool writeLog;
    CString logPath;
    CString extraText;                  // stored with the job; nothing reads it
    JobFinishedCallback onFinished;
    JobStartedCallback onStarted;
    JobOutputCallback onOutput;
};

// Starts a worker that runs the command and stores its id and handle. Returns at
// once. When no thread can be created, the handle is null, the record is freed and
// onFinished(-1) is called on the caller's thread.
void StartConsoleJob(const CString& command, DWORD* threadIdOut, HANDLE* threadHandleOut,
                     bool writeLog, const char* logPath, CString extraText,
                     JobFinishedCallback onFinished, JobStartedCallback onStarted,
                     JobOutputCallback onOutput);

// The worker's procedure: onStarted, the run (child always hidden), onFinished,
// then frees the job. After a stop request it calls no further callback, and
// starts no child when the request came first. Returns 0.
DWORD ConsoleJobThread(void* job);

// Runs the command with its standard output and error on a pipe, delivers the
// output cut into lines to onOutput (and to the log file when writeLog is set),
// waits for the child and returns its exit code; -1 when no child was started
// (the error box "multi-thread" tells why when the program could not be started).
int RunConsoleCommand(const CString& command, bool writeLog, const char* logPath,
                      bool showWindow, JobOutputCallback onOutput);
