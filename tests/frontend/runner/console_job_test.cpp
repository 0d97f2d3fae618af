#include "console_job.h"

#include "error_text.h"
#include "job_recorder.h"
#include "temp_dir.h"
#include "wait.h"
#include "wav_builder.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Runs one whole job with the recorder's callbacks and waits for its worker.
Events RunJob(JobRecorder& recorder, const std::string& command, bool writeLog = false,
              const std::string& logPath = "")
{
    DWORD threadId = 0;
    HANDLE thread;
    StartConsoleJob(command, &threadId, &thread, writeLog, logPath.c_str(), "",
                    JobRecorder::OnFinished, JobRecorder::OnStarted, JobRecorder::OnOutput);
    EXPECT_TRUE(thread);
    EXPECT_NE(threadId, 0u);
    EXPECT_TRUE(WaitForThread(thread, 10000));
    return recorder.Events();
}

struct JobCase {
    const char* name;
    std::string script;         // one printf is one chunk; GATE waits for the first read
    Events events;
};

TEST(ConsoleJob, DeliversStartOutputPiecesAndExitCodeInOrder)
{
    const JobCase cases[] = {
        {"line then exit 0", "printf 'abc\\r\\n'",
         {"started", "> abc", "> \r\n", "> ", "finished 0"}},
        {"line split over two chunks", "printf 'a\\r\\nb'; GATE printf 'c\\r\\n'",
         {"started", "> a", "> \r\n", "> b", "> c", "> \r\n", "> ", "finished 0"}},
        {"silent child", "exit 3", {"started", "finished 3"}},
        {"zero byte mid-chunk", "printf 'ab\\000cd'; GATE printf 'ef\\n'",
         {"started", "> ab", "> ef", "> \r\n", "> ", "finished 0"}},
        {"CR mid-line and bare LF", "printf 'x\\ry\\nz\\n'",
         {"started", "> xy", "> \r\n", "> z", "> \r\n", "> ", "finished 0"}},
        {"standard error on the same pipe", "printf 'err\\n' >&2; exit 1",
         {"started", "> err", "> \r\n", "> ", "finished 1"}},
        {"output closed before the end", "printf 'bye\\n'; exec >/dev/null 2>&1; sleep 0.3; exit 5",
         {"started", "> bye", "> \r\n", "> ", "finished 5"}},
        {"ended by a signal", "kill -9 $$", {"started", "finished 137"}},
    };
    for (const JobCase& c : cases) {
        TempDir scratch;
        JobRecorder recorder;
        std::string script = c.script;
        const std::string::size_type gate = script.find("GATE ");
        if (gate != std::string::npos) {
            script.replace(gate, 5, WaitForFile(scratch.Path("gate")));
            recorder.OpenGateOnOutput(scratch.Path("gate"));
        }
        EXPECT_EQ(RunJob(recorder, ShellCommand(script)), c.events) << c.name;
        EXPECT_TRUE(recorder.Boxes().empty()) << c.name;
    }
}

TEST(ConsoleJob, LogHoldsWholeLinesWithoutCarriageReturns)
{
    TempDir scratch;
    JobRecorder recorder;
    recorder.OpenGateOnOutput(scratch.Path("gate"));
    const std::string script =
        "printf 'a\\r\\nb'; " + WaitForFile(scratch.Path("gate")) + "printf 'c\\r\\n'";
    RunJob(recorder, ShellCommand(script), true, scratch.Path("log.txt"));
    EXPECT_EQ(ReadText(scratch.Path("log.txt")), "a\nbc\n");
}

TEST(ConsoleJob, MissingProgramShowsTheSystemTextAndFails)
{
    for (const char* command : {"/nonexistent/dir/tool arg", "\"no such program here\" arg"}) {
        JobRecorder recorder;
        EXPECT_EQ(RunJob(recorder, command), (Events{"started", "finished -1"})) << command;
        const std::vector<MessageBoxRequest> boxes = recorder.Boxes();
        ASSERT_EQ(boxes.size(), 1u) << command;
        EXPECT_EQ(boxes[0].caption, "multi-thread");
        EXPECT_EQ(boxes[0].text, SystemErrorText(ENOENT));
        EXPECT_EQ(boxes[0].type, MB_ICONERROR);
    }
}

TEST(ConsoleJob, RunsWithNullCallbacksAndLogsOnly)
{
    TempDir scratch;
    DWORD threadId = 0;
    HANDLE thread;
    StartConsoleJob(ShellCommand("printf 'one\\r\\ntwo'"), &threadId, &thread, true,
                    scratch.Path("log.txt").c_str(), "ignored", nullptr, nullptr, nullptr);
    ASSERT_TRUE(WaitForThread(thread, 10000));
    EXPECT_EQ(ReadText(scratch.Path("log.txt")), "one\ntwo");
}

TEST(RunConsoleCommand, UnopenableLogDoesNotStopTheRun)
{
    JobRecorder recorder;
    EXPECT_EQ(RunConsoleCommand(ShellCommand("printf 'out\\n'; exit 4"), true,
                                "/nonexistent/dir/log.txt", false, JobRecorder::OnOutput),
              4);
    EXPECT_EQ(recorder.JoinedOutput(), "out\r\n");
}

TEST(RunConsoleCommand, AcceptsLongCommandLinesAndCutsLongOutputIntoChunks)
{
    const std::string text(5000, 'x');
    const std::string command = ShellCommand("printf '%s\\n' " + text);
    ASSERT_GT(command.size(), 4096u);
    JobRecorder recorder;
    EXPECT_EQ(RunConsoleCommand(command, false, "", false, JobRecorder::OnOutput), 0);
    EXPECT_EQ(recorder.JoinedOutput(), text + "\r\n");
    const Events events = recorder.Events();
    EXPECT_GE(events.size(), 7u);   // at least five chunks of at most 1024 bytes
    for (const std::string& event : events)
        EXPECT_LE(event.size(), 2 + 1024u);
}

// After the stop request no callback arrives, while the child still finishes and
// the worker drains the pipe and ends on its own.
TEST(ConsoleJob, StopRequestSilencesTheJobButNotTheChild)
{
    TempDir scratch;
    JobRecorder recorder;
    const std::string script = "printf 'first\\n'; " + WaitForFile(scratch.Path("stopped")) +
                               "printf 'second\\n'; echo done > '" + scratch.Path("done") + "'";
    DWORD threadId = 0;
    HANDLE thread;
    StartConsoleJob(ShellCommand(script), &threadId, &thread, false, "", "",
                    JobRecorder::OnFinished, JobRecorder::OnStarted, JobRecorder::OnOutput);
    ASSERT_TRUE(WaitFor([&] { return recorder.EventCount() >= 4; }));    // started, first, "\r\n", rest
    RequestThreadStop(thread);
    const Events beforeStop = recorder.Events();
    { std::ofstream(scratch.Path("stopped")).put('x'); }

    ASSERT_TRUE(WaitForThread(thread, 10000));
    EXPECT_EQ(beforeStop, (Events{"started", "> first", "> \r\n", "> "}));
    EXPECT_EQ(recorder.Events(), beforeStop);
    EXPECT_EQ(ReadText(scratch.Path("done")), "done\n");
}

std::atomic<bool> g_startedReleased{false};

// A started callback that holds the worker until the test releases it.
void HeldOnStarted()
{
    JobRecorder::OnStarted();
    while (!g_startedReleased)
        std::this_thread::yield();
}

TEST(ConsoleJob, StopBeforeTheChildStartsStartsNoChild)
{
    TempDir scratch;
    JobRecorder recorder;
    g_startedReleased = false;
    DWORD threadId = 0;
    HANDLE thread;
    StartConsoleJob(ShellCommand("echo ran > '" + scratch.Path("ran") + "'"), &threadId, &thread,
                    false, "", "", JobRecorder::OnFinished, HeldOnStarted, JobRecorder::OnOutput);
    ASSERT_TRUE(WaitFor([&] { return recorder.EventCount() >= 1; }));
    RequestThreadStop(thread);
    g_startedReleased = true;

    ASSERT_TRUE(WaitForThread(thread, 10000));
    EXPECT_EQ(recorder.Events(), (Events{"started"}));
    EXPECT_FALSE(std::ifstream(scratch.Path("ran")).is_open());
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
    StartConsoleJob(ShellCommand("printf 'never\\n'"), &threadId, &thread, false, "", "",
                    JobRecorder::OnFinished, JobRecorder::OnStarted, JobRecorder::OnOutput);
    ASSERT_EQ(pthread_setattr_default_np(&original), 0);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&original);

    EXPECT_FALSE(thread);
    EXPECT_EQ(threadId, 0u);
    EXPECT_EQ(recorder.Events(), (Events{"finished -1"}));
    EXPECT_EQ(recorder.FinishedOn(), std::this_thread::get_id());
}

} // namespace
