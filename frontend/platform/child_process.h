// A child process started from one command line.
#pragma once

#include "pipe.h"

#include <cstdint>
#include <string>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();                        // lets a child that was not waited for run on
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program named by the command line's first argument with the rest
    // as its arguments, in the caller's environment and directory. Its standard
    // output and standard error are the pipe's write end and it has no standard
    // input; of what the layer opens it inherits nothing else. A console window of
    // its own (on systems that give console programs one) stays hidden unless
    // showWindow is set. Returns 0, or the system's error code when the program
    // cannot be started (also for a command line without a program).
    int Start(const std::string& commandLine, const Pipe& output, bool showWindow);

    // Waits for the started child to end and returns its exit code (128 plus the
    // signal number for a child ended by a signal, as shells report it); -1 when
    // there is no child to wait for.
    int Wait();

private:
    std::intptr_t m_process = -1;           // process id, or process handle on Windows
};
