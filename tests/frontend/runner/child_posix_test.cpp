// What only POSIX shows: a child's descriptors and signal dispositions, an end by
// a signal, a thread that cannot be created, the locale's error texts.
#include "command_line.h"
#include "console_job.h"
#include "error_text.h"
#include "job_recorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// "/bin/sh -c <script> sh" with the script quoted.
std::string ShellCommand(const std::string& script)
{
    return "/bin/sh -c " + QuoteArgument(script) + " sh";
}

// The child sees /dev/null as standard input, the pipe as its output and nothing
// else of ours, and SIGPIPE at its default even when the parent ignores it.
TEST(ChildProcess, GetsCleanDescriptorsAndDefaultSigpipe)
{
    const int leaky = open("/dev/null", O_RDONLY);          // deliberately inheritable
    ASSERT_GE(leaky, 0);
    const int stray = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(stray, 0);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous = {};
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previous), 0);

    // The pipe's two ends share one name in /proc; only 1 and 2 may carry it.
    const std::string fd = "/proc/$$/fd/";
    const std::string script =
        "echo stdin $(readlink " + fd + "0); p=$(readlink " + fd + "1); "
        "for f in " + fd + "*; do case ${f##*/} in 1|2) continue;; esac; "
        "[ \"$(readlink $f)\" = \"$p\" ] && echo pipe end ${f##*/}; done; "
        "[ -e " + fd + std::to_string(stray) + " ] && echo stray seen; "
        "[ -e " + fd + std::to_string(leaky) + " ] && echo leaky seen; "
        "sed -n 's/^SigIgn:[[:space:]]*/sigign /p' /proc/self/status";
    JobRecorder recorder;
    const int result = RunConsoleCommand(ShellCommand(script), false, "", false,
                                         JobRecorder::OnOutput);
    sigaction(SIGPIPE, &previous, nullptr);
    close(stray);
    close(leaky);

    EXPECT_EQ(result, 0);
    // The inheritable descriptor shows that the checks see what the child holds.
    const std::string out = recorder.JoinedOutput();
    const std::string expected = "stdin /dev/null\r\nleaky seen\r\nsigign ";
    ASSERT_EQ(out.substr(0, expected.size()), expected) << out;
    const unsigned long ignored = std::strtoul(out.c_str() + expected.size(), nullptr, 16);
    EXPECT_EQ(ignored & (1ul << (SIGPIPE - 1)), 0ul) << out;
}

TEST(ChildProcess, EndedBySignalGivesTheShellsCode)
{
    JobRecorder recorder;
    EXPECT_EQ(RunConsoleCommand(ShellCommand("kill -9 $$"), false, "", false,
                                JobRecorder::OnOutput),
              137);
    EXPECT_EQ(recorder.JoinedOutput(), "");
}

TEST(ConsoleJob, ThreadCreationFailureFinishesOnTheCallersThread)
{
    // A default stack larger than any address space makes thread creation fail.
    pthread_attr_t original;
    ASSERT_EQ(pthread_getattr_default_np(&original), 0);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, std::size_t{1} << 50);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);

    JobRecorder recorder;
    DWORD threadId = 0;
    HANDLE thread;
    StartConsoleJob(ChildCommand({"out", "never\\n"}), &threadId, &thread, false, "", "",
                    JobRecorder::OnFinished, JobRecorder::OnStarted, JobRecorder::OnOutput);
    ASSERT_EQ(pthread_setattr_default_np(&original), 0);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&original);

    EXPECT_FALSE(thread);
    EXPECT_EQ(threadId, 0u);
    EXPECT_EQ(recorder.Events(), (Events{"finished -1"}));
    EXPECT_EQ(recorder.FinishedOn(), std::this_thread::get_id());
}

TEST(SystemErrorText, GivesTheLocaleText)
{
    const char* saved = std::getenv("LC_ALL");
    const std::string restore = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
    if (saved)
        setenv("LC_ALL", restore.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace
