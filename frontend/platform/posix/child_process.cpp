#include "child_process.h"

#include "command_line.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace {

// Owns the spawn attributes and file actions for one start.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

} // namespace

// A child that was not waited for runs on; the system reaps it once we have ended.
ChildProcess::~ChildProcess() = default;

// Standard input is /dev/null and SIGPIPE is at its default in the child. There are
// no console windows here: shown or hidden, the child is the same.
int ChildProcess::Start(const std::string& commandLine, const Pipe& output, bool showWindow)
{
    static_cast<void>(showWindow);
    const int outputDescriptor = static_cast<int>(output.m_writeEnd);
    std::vector<std::string> arguments = SplitCommandLine(commandLine);
    if (arguments.empty())
        return ENOENT;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    // Output first, then standard input: the descriptor may itself be 0.
    int error = posix_spawn_file_actions_adddup2(&setup.actions, outputDescriptor, 1);
    if (error == 0)
        error = posix_spawn_file_actions_adddup2(&setup.actions, outputDescriptor, 2);
    if (error == 0)
        error = posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);

    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    if (error == 0)
        error = posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    if (error == 0)
        error = posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGDEF);
    if (error != 0)
        return error;

    // posix_spawnp reports a failed exec (a missing program, for one) as its result.
    pid_t pid = -1;
    error = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    if (error != 0)
        return error;
    m_process = pid;
    return 0;
}

int ChildProcess::Wait()
{
    if (m_process < 0)
        return -1;
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(static_cast<pid_t>(m_process), &status, 0);
    } while (waited < 0 && errno == EINTR);
    m_process = -1;
    if (waited < 0)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}
