#include "console_job.h"
#include "error_text.h"
#include "job_recorder.h"
#include "module_path.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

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

TEST(ModuleFileName, NamesThisExecutable)
{
    const std::string path = ModuleFileName();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "runner_tests");
    EXPECT_EQ(access(path.c_str(), X_OK), 0);
}

TEST(SystemErrorText, GivesTheLocaleTextOrTheCode)
{
    const char* saved = std::getenv("LC_ALL");
    const std::string restore = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(SystemErrorText(4000), "error 4000");
    EXPECT_EQ(SystemErrorText(-7), "error -7");
    if (saved)
        setenv("LC_ALL", restore.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace
