/*
 * Runs jobs with a real child process and compares the recorded callbacks, message boxes, log
 * files and exit codes with the expected ones. StartConsoleJob works through a worker thread,
 * which has to end before the record and the files are final, while RunConsoleCommand hands the
 * exit code straight to its caller. Files in a temporary folder act as signals: a child told to
 * "wait" goes on only once the named file exists, which fixes the order of its writes against the
 * test's own steps.
 */
#include "console_job.h"

#include "command_line.h"
#include "error_text.h"
#include "job_recorder.h"
#include "temp_dir.h"
#include "wait.h"
#include "wav_builder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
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
    // EXPECT, not ASSERT: a fatal GoogleTest assertion returns without a value, which a function
    // returning Events cannot do.
    EXPECT_TRUE(thread);
    EXPECT_NE(threadId, 0u);
    EXPECT_TRUE(WaitForThread(thread, 10000));
    return recorder.Events();
}

struct JobCase {
    const char* name;
    std::vector<std::string> actions;   // one out is one chunk; GATE waits for the first read
    Events events;
};

TEST(ConsoleJob, DeliversStartOutputPiecesAndExitCodeInOrder)
{
    // Each chunk is cut at its line feeds, and what follows the last one is delivered too, even
    // when empty: "abc\r\n" gives "abc", "\r\n" and "". Carriage returns are dropped and a bare
    // line feed still arrives as "\r\n". A zero byte ends its chunk's text, so "cd" is lost but
    // the next chunk's "ef" is not. A child that writes nothing gives no output event at all.
    const JobCase cases[] = {
        {"line then exit 0", {"out", "abc\\r\\n"},
         {"started", "> abc", "> \r\n", "> ", "finished 0"}},
        {"line split over two chunks", {"out", "a\\r\\nb", "wait", "GATE", "out", "c\\r\\n"},
         {"started", "> a", "> \r\n", "> b", "> c", "> \r\n", "> ", "finished 0"}},
        {"silent child", {"exit", "3"}, {"started", "finished 3"}},
        {"zero byte mid-chunk", {"out", "ab\\0cd", "wait", "GATE", "out", "ef\\n"},
         {"started", "> ab", "> ef", "> \r\n", "> ", "finished 0"}},
        {"CR mid-line and bare LF", {"out", "x\\ry\\nz\\n"},
         {"started", "> xy", "> \r\n", "> z", "> \r\n", "> ", "finished 0"}},
        {"standard error on the same pipe", {"err", "err\\n", "exit", "1"},
         {"started", "> err", "> \r\n", "> ", "finished 1"}},
        {"output closed before the end", {"out", "bye\\n", "close", "sleep", "300", "exit", "5"},
         {"started", "> bye", "> \r\n", "> ", "finished 5"}},
        {"standard input gives nothing", {"stdin"},
         {"started", "> stdin 0", "> \r\n", "> ", "finished 0"}},
    };
    for (const JobCase& c : cases) {
        // A new folder for each case, since a gate file left by an earlier one would let the child
        // write its second chunk at once.
        TempDir scratch;
        JobRecorder recorder;
        std::vector<std::string> actions = c.actions;
        for (std::string& action : actions) {
            // Without the gate both writes could be read as one chunk: "b" and "c" would then
            // arrive as the single piece "bc".
            if (action == "GATE") {
                action = scratch.Path("gate");
                recorder.OpenGateOnOutput(action);
            }
        }
        EXPECT_EQ(RunJob(recorder, ChildCommand(actions)), c.events) << c.name;
        EXPECT_TRUE(recorder.Boxes().empty()) << c.name;
    }
}

TEST(ConsoleJob, LogHoldsWholeLinesWithoutCarriageReturns)
{
    TempDir scratch;
    JobRecorder recorder;
    recorder.OpenGateOnOutput(scratch.Path("gate"));
    RunJob(recorder,
           ChildCommand({"out", "a\\r\\nb", "wait", scratch.Path("gate"), "out", "c\\r\\n"}),
           true, scratch.Path("log.txt"));
    // The break between two chunks leaves no trace in the log: "b" and "c" join into one line.
    EXPECT_EQ(ReadText(scratch.Path("log.txt")), "a" + kTextLineEnd + "bc" + kTextLineEnd);
}

TEST(ConsoleJob, MissingProgramShowsTheSystemTextAndFails)
{
    TempDir scratch;
    const struct {
        std::string command;
        int error;
    } cases[] = {
        {QuoteArgument(scratch.Path("no such program") + kExecutableSuffix) + " arg", kNoSuchFile},
        {QuoteArgument(scratch.Path("missing/tool") + kExecutableSuffix) + " arg", kNoSuchPath},
        {"  ", kNoSuchFile},
    };
    for (const auto& c : cases) {
        JobRecorder recorder;
        // The started callback comes before the attempt to start the program, so a failed start
        // still records it, then reports -1.
        EXPECT_EQ(RunJob(recorder, c.command), (Events{"started", "finished -1"})) << c.command;
        const std::vector<MessageBoxRequest> boxes = recorder.Boxes();
        // Fatal, because the checks below index the first box.
        ASSERT_EQ(boxes.size(), 1u) << c.command;
        EXPECT_EQ(boxes[0].caption, "multi-thread");
        EXPECT_EQ(boxes[0].type, MB_ICONERROR);
        EXPECT_EQ(boxes[0].owner, nullptr);
        // A missing folder may be told as a missing file.
        EXPECT_TRUE(boxes[0].text == SystemErrorText(c.error) ||
                    boxes[0].text == SystemErrorText(kNoSuchFile))
            << c.command << ": " << boxes[0].text;
    }
}

TEST(ConsoleJob, RunsWithNullCallbacksAndLogsOnly)
{
    TempDir scratch;
    DWORD threadId = 0;
    HANDLE thread;
    StartConsoleJob(ChildCommand({"out", "one\\r\\ntwo"}), &threadId, &thread, true,
                    scratch.Path("log.txt").c_str(), "ignored", nullptr, nullptr, nullptr);
    ASSERT_TRUE(WaitForThread(thread, 10000));
    // The unfinished last line is logged as well, with no line break added to it.
    EXPECT_EQ(ReadText(scratch.Path("log.txt")), "one" + kTextLineEnd + "two");
}

TEST(RunConsoleCommand, UnopenableLogDoesNotStopTheRun)
{
    TempDir scratch;
    JobRecorder recorder;
    EXPECT_EQ(RunConsoleCommand(ChildCommand({"out", "out\\n", "exit", "4"}), true,
                                scratch.Path("missing/log.txt").c_str(), false,
                                JobRecorder::OnOutput),
              4);
    // Only output is recorded here, as no started or finished callback is passed.
    EXPECT_EQ(recorder.JoinedOutput(), "out\r\n");
}

TEST(RunConsoleCommand, AcceptsLongCommandLinesAndCutsLongOutputIntoChunks)
{
    const std::string text(5000, 'x');
    const std::string command = ChildCommand({"out", text + "\\n"});
    ASSERT_GT(command.size(), 4096u);
    JobRecorder recorder;
    EXPECT_EQ(RunConsoleCommand(command, false, "", false, JobRecorder::OnOutput), 0);
    EXPECT_EQ(recorder.JoinedOutput(), text + "\r\n");
    const Events events = recorder.Events();
    // 5000 characters need five pieces, since four hold only 4096; the line break and the empty
    // rest after it make seven events.
    EXPECT_GE(events.size(), 7u);   // at least five chunks of at most 1024 bytes
    // The limit allows for the two characters "> " that the recorder puts before each piece.
    for (const std::string& event : events)
        EXPECT_LE(event.size(), 2 + 1024u);
}

// After the stop request no callback arrives, while the child still finishes and
// the worker drains the pipe and ends on its own.
TEST(ConsoleJob, StopRequestSilencesTheJobButNotTheChild)
{
    TempDir scratch;
    JobRecorder recorder;
    DWORD threadId = 0;
    HANDLE thread;
    StartConsoleJob(ChildCommand({"out", "first\\n", "wait", scratch.Path("stopped"), "out",
                                  "second\\n", "file", scratch.Path("done"), "done"}),
                    &threadId, &thread, false, "", "", JobRecorder::OnFinished,
                    JobRecorder::OnStarted, JobRecorder::OnOutput);
    // After these four events the child is held at its "wait", so no further output can slip in
    // between the stop request and the copy of the record.
    ASSERT_TRUE(WaitFor([&] { return recorder.EventCount() >= 4; }));    // started, first, "\r\n", rest
    RequestThreadStop(thread);
    const Events beforeStop = recorder.Events();
    { std::ofstream(scratch.Path("stopped")).put('x'); }

    ASSERT_TRUE(WaitForThread(thread, 10000));
    EXPECT_EQ(beforeStop, (Events{"started", "> first", "> \r\n", "> "}));
    EXPECT_EQ(recorder.Events(), beforeStop);
    // The child writes this file after its second output, so its presence shows that the child got
    // past that write after the stop.
    EXPECT_EQ(ReadText(scratch.Path("done")), "done");
}

// Two children started at the same moment from two threads: each inherits
// only its own pipe, so a short child's output ends with it while a long one
// started beside it still runs. Holding the short one's pipe, the long child
// would keep that job waiting for its own end.
TEST(RunConsoleCommand, ChildrenStartedTogetherInheritOnlyTheirOwnPipe)
{
    TempDir scratch;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The folder is shared by all rounds, so each needs its own name: an existing release file
        // would let the long child end at once.
        const std::string release = scratch.Path("release" + std::to_string(round));
        std::atomic<int> ready{0};
        // Each thread counts itself in and spins until both have arrived, so that the two starts
        // overlap as closely as possible.
        const auto together = [&] {
            ++ready;
            while (ready < 2)
                std::this_thread::yield();
        };
        std::atomic<bool> shortEnded{false};
        // -2 is neither an expected exit code nor the -1 of a failed start, so a result that was
        // never assigned stands out. The plain ints are read only after the joins.
        int shortResult = -2;
        int longResult = -2;
        std::thread longJob([&] {
            together();
            longResult = RunConsoleCommand(ChildCommand({"wait", release}), false, "", false, nullptr);
        });
        std::thread shortJob([&] {
            together();
            shortResult = RunConsoleCommand(ChildCommand({"exit", "7"}), false, "", false, nullptr);
            shortEnded = true;
        });
        // The outcome is kept and asserted only after the joins. Leaving the test earlier would
        // destroy joinable threads, which ends the whole program, and the long child has to be
        // released before its thread can be joined.
        const bool endedAlone = WaitFor([&] { return shortEnded.load(); });
        { std::ofstream(release).put('x'); }
        shortJob.join();
        longJob.join();
        ASSERT_TRUE(endedAlone) << "the short child's output ended only with the long one";
        EXPECT_EQ(shortResult, 7);
        EXPECT_EQ(longResult, 0);
    }
}

// Global because the callback is a plain function pointer and can't capture the test's state.
std::atomic<bool> g_startedReleased{false};

// A started callback that holds the worker until the test releases it.
void HeldOnStarted()
{
    // Recorded before the hold, as the test waits for this event to know that the worker has
    // reached the callback.
    JobRecorder::OnStarted();
    while (!g_startedReleased)
        std::this_thread::yield();
}

TEST(ConsoleJob, StopBeforeTheChildStartsStartsNoChild)
{
    TempDir scratch;
    JobRecorder recorder;
    // Reset before the job starts, so that the worker is held again when the test is repeated in
    // one process.
    g_startedReleased = false;
    DWORD threadId = 0;
    HANDLE thread;
    StartConsoleJob(ChildCommand({"file", scratch.Path("ran"), "ran"}), &threadId, &thread,
                    false, "", "", JobRecorder::OnFinished, HeldOnStarted, JobRecorder::OnOutput);
    ASSERT_TRUE(WaitFor([&] { return recorder.EventCount() >= 1; }));
    // Requested while the worker is still held; released first, it could start the child before
    // seeing the request.
    RequestThreadStop(thread);
    g_startedReleased = true;

    ASSERT_TRUE(WaitForThread(thread, 10000));
    // A job stopped this early doesn't report an end either: no "finished" follows.
    EXPECT_EQ(recorder.Events(), (Events{"started"}));
    EXPECT_FALSE(std::ifstream(scratch.Path("ran")).is_open());
}

} // namespace
