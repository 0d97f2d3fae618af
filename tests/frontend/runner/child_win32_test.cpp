// What only a Windows child shows: the show state of its console window and exit
// codes of 32 bits.
#include "console_job.h"
#include "job_recorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChildProcess, ConsoleWindowIsHiddenUnlessAskedFor)
{
    const struct {
        bool showWindow;
        const char* seen;
    } cases[] = {
        {false, "show 0\r\n"},          // SW_HIDE
        {true, "show default\r\n"},
    };
    for (const auto& c : cases) {
        JobRecorder recorder;
        EXPECT_EQ(RunConsoleCommand(ChildCommand({"startup"}), false, "", c.showWindow,
                                    JobRecorder::OnOutput),
                  0);
        EXPECT_EQ(recorder.JoinedOutput(), c.seen) << c.showWindow;
    }
}

TEST(ChildProcess, ExitCodesPassWhole)
{
    // 259 is the code the system also reports for a process still running; the
    // runner waits for the end, so it is the child's own.
    for (const int code : {1000, 259, 65536, -1073741819}) {
        JobRecorder recorder;
        EXPECT_EQ(RunConsoleCommand(ChildCommand({"out", "x", "exit", std::to_string(code)}),
                                    false, "", false, JobRecorder::OnOutput),
                  code);
        EXPECT_EQ(recorder.JoinedOutput(), "x");
    }
}

} // namespace
