/*
 * Starts a child with posix_spawn, polls it until it ends or its patience runs out, and reads back
 * what it wrote. RunChild first plans the child's descriptors 1 and 2, then builds its argument
 * and environment arrays, spawns it and waits. ReadCapture belongs after RunChild has returned,
 * when the child has finished writing. Failures reported to Check become exceptions.
 */
#include "child_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

}  // namespace

int RunChild(const ChildRun& run)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    switch (run.console) {
    case Console::Separate:
        posix_spawn_file_actions_addopen(&actions, 1, run.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, run.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
    case Console::Joined:
        posix_spawn_file_actions_addopen(&actions, 1, run.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Copying descriptor 1 after it is opened gives both streams one file offset, so neither
        // overwrites the other's text.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        break;
    case Console::Closed:
        posix_spawn_file_actions_addclose(&actions, 1);
        posix_spawn_file_actions_addclose(&actions, 2);
        break;
    case Console::NoReader:
        Check(pipe2(pipeEnds, O_CLOEXEC) == 0, "pipe");
        // With the reading end gone before the spawn, the child's writes raise SIGPIPE or fail
        // with EPIPE. O_CLOEXEC drops the original descriptors at exec, while the copies on 1 and
        // 2 stay open.
        close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
        break;
    }

    std::vector<std::string> argv0 = {run.program};
    argv0.insert(argv0.end(), run.args.begin(), run.args.end());
    // These pointers lead into the strings of argv0, which must not change or go away before the
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : argv0)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> entries(run.environment);
    // Ours follow the given entries, so a lookup from the front meets a given value before an
    // inherited one of the same name.
    for (char** e = environ; *e != nullptr; ++e)
        entries.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : entries)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, run.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] != -1)
        close(pipeEnds[1]);
    Check(spawned == 0, "posix_spawn");
    int status = 0;
    for (int waitedMs = 0;; waitedMs += 5) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        Check(ended != -1, "waitpid");
        // An exit gives its own code, a signal 128 plus its number: SIGKILL from elsewhere gives
        // 128 + 9 = 137.
        if (ended == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (waitedMs >= run.patienceMs) {
            kill(pid, SIGKILL);
            // Reaps the killed child, so that no zombie is left.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string ReadCapture(const std::string& path)
{
    // A path that does not exist reads as an empty text.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CommandOutput(const std::string& command)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    Check(pipe != nullptr, "popen");
    std::string text;
    char chunk[256];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        text.append(chunk, got);
    pclose(pipe);
    return text;
}
