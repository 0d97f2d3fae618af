// A child process started from one command line.
#pragma once

#include <string>

class ChildProcess {
public:
    // Starts the program named by the command line's first argument (searched in
    // PATH when it holds no slash) with the rest as its arguments, in the caller's
    // environment and directory. Its standard output and standard error are the
    // given descriptor, its standard input is /dev/null, SIGPIPE is at its default.
    // Returns 0, or the system's error code when the program cannot be started
    // (ENOENT also for a command line without a program).
    int Start(const std::string& commandLine, int outputDescriptor);

    // Waits for the started child to end and returns its exit code; a child ended
    // by a signal gives 128 plus the signal number, as shells report it; -1 when
    // there is no child to wait for.
    int Wait();

private:
    int m_pid = -1;
};
