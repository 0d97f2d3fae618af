// Whole conversions through the main dialog: the run button, a real vandel beside
// the test program, the progress display and the quit button.
#include "run_harness.h"

#include "decimal_comma_locale.h"
#include "dialog_harness.h"
#include "error_text.h"
#include "module_path.h"
#include "program_run.h"
#include "progress_value.h"
#include "res/resource_ids.h"
#include "system_dialog_hooks.h"
#include "temp_dir.h"
#include "tolmira_app.h"
#include "tolmira_dlg.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kDone[] = "ストレッチが終了しました";
const char kFailed[] = "ストレッチが失敗しました";
const char kScenarioProgram[] = RUN_SCENARIOS_PATH;

class ConversionRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The job's callbacks find the dialog as the application's main window.
        theApp.m_pMainWnd = &dialog;
    }
    void TearDown() override { theApp.m_pMainWnd = nullptr; }

    // What vandel writes when run directly with the same arguments.
    Bytes DirectOutput(const std::string& input, const std::string& factor)
    {
        const std::string output = dir.Path("direct.wav");
        EXPECT_EQ(RunVandel({input, output, factor}).exitCode, 0);
        return ReadFile(output);
    }

    TempDir dir;
    CTolmiraDlg dialog;
    SystemDialogHooks hooks;
};

// Real progress lines move the bar; the end shows 100% whatever the last line
// was, and the output is what vandel writes on its own. The user's locale writes
// numbers with a decimal comma, which the factor text does not follow.
TEST_F(ConversionRunTest, SuccessfulRunsPassTheFactorTextAndMoveTheBar)
{
    const DecimalCommaLocale german;
    const std::string input = dir.Path("in.wav");
    WriteFile(input, TestWave(30000));
    const std::string output = dir.Path("out.wav");
    std::vector<int> positions;   // of the current run
    // No change yet: the factor text is "1"; then a fifth up.
    const struct {
        int interval;
        const char* factor;
    } runs[] = {{0, "1"}, {7, "0.667"}};

    RunModal(dialog, [&] {
        WatchRunButton();
        RecordBarPositions(IDC_PROGRESS, &positions);
        EnterPaths(input, output);
        for (const auto& run : runs) {
            if (run.interval != 0)
                SelectWithKeys(IDC_INTERVAL_COMBO, run.interval);
            positions.clear();
            Click(IDC_RUN);
            ASSERT_TRUE(WaitForJob());
            // Reset to 0 (no change on the first run), then 1, 2, ... and 100.
            if (!positions.empty() && positions.front() == 0)
                positions.erase(positions.begin());
            ASSERT_GT(positions.size(), 40u);
            EXPECT_EQ(positions.back(), 100);
            for (std::size_t i = 0; i + 1 < positions.size(); ++i)
                EXPECT_EQ(positions[i], static_cast<int>(i) + 1);
            EXPECT_EQ(LabelText(IDC_STATUS), kDone);
            EXPECT_EQ(BarPosition(), 100);
            EXPECT_EQ(LabelText(IDC_PERCENT_LABEL), "100%");
            EXPECT_TRUE(RunButtonEnabled());
            EXPECT_EQ(ReadFile(output), DirectOutput(input, run.factor)) << run.factor;
        }
        dialog.EndDialog(IDCANCEL);
    });

    // A fifth up shortens the output to two thirds.
    EXPECT_NEAR(static_cast<double>(ReadFile(output).size()), 44 + 60000 / 1.5, 64);
    EXPECT_TRUE(hooks.messageBoxes.empty());
}

// Paths that need quoting reach the tool as one argument each, unchanged.
TEST_F(ConversionRunTest, PathsWithBlanksQuotesAndNonAsciiCharacters)
{
#ifdef _WIN32
    // Quotes cannot be in a Windows file name, and a backslash separates.
    const std::string folder = dir.Path("a b 音声 ﾊﾞｰｼﾞｮﾝ");
    const std::string input = folder + "\\in put 1.wav";
    const std::string output = folder + "\\出力 %1 ^.wav";
#else
    const std::string folder = dir.Path("a \"b\" 音声\\");
    const std::string input = folder + "/in put \"1\".wav";
    const std::string output = folder + "/出力 \\\".wav";
#endif
    fs::create_directory(fs::u8path(folder));
    WriteFile(input, TestWave(2000));
    RunModal(dialog, [&] {
        WatchRunButton();
        EnterPaths(input, output);
        Click(IDC_RUN);
        ASSERT_TRUE(WaitForJob());
        EXPECT_EQ(LabelText(IDC_STATUS), kDone);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ReadFile(output), DirectOutput(input, "1"));
}

struct RefusedRun {
    const char* name;
    std::string input;    // relative to the test directory unless empty
    std::string output;
    const char* status;
    bool outputCreated;
};

// A refused run shows its reason, starts nothing and leaves the files alone;
// the listen button then opens the output path it was given.
TEST_F(ConversionRunTest, RefusedRunsShowWhyAndStartNothing)
{
    const Bytes wave = TestWave(500);
    WriteFile(dir.Path("in.wav"), wave);
    fs::create_hard_link(dir.Path("in.wav"), dir.Path("link.wav"));
    fs::create_directory(dir.Path("folder"));
    const std::vector<RefusedRun> cases = {
        {"both empty", "", "", "ファイルが未指定です", false},
        {"one byte", "x", "out.wav", "ファイルが未指定です", false},
        {"missing input", "missing.wav", "out.wav", "入力ファイルが開けません", false},
        {"input is a folder", "folder", "out.wav", "入力ファイルが開けません", false},
        {"output in a missing folder", "in.wav", "nowhere/out.wav",
         "出力ファイルが書き込みモードで開けません", false},
        {"same path", "in.wav", "in.wav", "入力と出力が同じファイルです", true},
        {"hard link", "in.wav", "link.wav", "入力と出力が同じファイルです", true},
        {"same file by another name", "in.wav", "folder/../in.wav", "入力と出力が同じファイルです",
         true},
    };
    auto path = [&](const std::string& name) {
        return name.empty() || name == "x" ? name : dir.Path(name);
    };
    RunModal(dialog, [&] {
        WatchRunButton();
        for (const RefusedRun& c : cases) {
            fs::remove(dir.Path("out.wav"));
            EnterPaths(path(c.input), path(c.output));
            Click(IDC_RUN);
            EXPECT_EQ(LabelText(IDC_STATUS), c.status) << c.name;
            EXPECT_TRUE(NoJobStarted()) << c.name;
            EXPECT_EQ(fs::exists(path(c.output)), c.outputCreated) << c.name;
            Click(IDC_LISTEN);
            ASSERT_FALSE(hooks.shellOpens.empty()) << c.name;
            EXPECT_EQ(hooks.shellOpens.back().file, path(c.output)) << c.name;
        }
        EXPECT_EQ(LabelText(IDC_PERCENT_LABEL), "");
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ReadFile(dir.Path("in.wav")), wave);
}

// Both tests passed: the output exists and is empty before the tool has started
// (the worker waits in its started callback while the dialog thread is busy).
TEST_F(ConversionRunTest, PassingTestsEmptyTheOutputBeforeTheToolStarts)
{
    WriteFile(dir.Path("in.wav"), TestWave(500));
    WriteFile(dir.Path("out.wav"), Bytes(1000, 7));
    RunModal(dialog, [&] {
        WatchRunButton();
        EnterPaths(dir.Path("in.wav"), dir.Path("out.wav"));
        Click(IDC_RUN);
        EXPECT_EQ(fs::file_size(dir.Path("out.wav")), 0u);
        EXPECT_EQ(LabelText(IDC_STATUS), "");
        ASSERT_TRUE(WaitForJob());
        EXPECT_EQ(LabelText(IDC_STATUS), kDone);
        dialog.EndDialog(IDCANCEL);
    });
}

// Space on the focused run button starts a run, which disables the button:
// no control keeps the focus, as the dialog manager leaves it, so that the
// arrows and Space do nothing (no cents changed, no second run); Tab then
// goes to the first tab stop.
TEST_F(ConversionRunTest, NoControlKeepsTheFocusOfTheDisabledRunButton)
{
    WriteFile(dir.Path("in.wav"), TestWave(500));
    RunModal(dialog, [&] {
        ASSERT_TRUE(WaitUntilActive());   // its activation would focus a control
        WatchRunButton();
        EnterPaths(dir.Path("in.wav"), dir.Path("out.wav"));
        PressKey(IDC_RUN, VK_SPACE);
        ASSERT_TRUE(WaitForJob());
        EXPECT_EQ(LabelText(IDC_STATUS), kDone);
        EXPECT_TRUE(RunButtonEnabled());
        EXPECT_EQ(FocusedId(), 0);
        for (WPARAM key : {VK_DOWN, VK_UP, VK_RIGHT, VK_SPACE}) {
            PressKeyOnFocus(key);
            EXPECT_EQ(FocusedId(), 0) << key;
        }
        EXPECT_EQ(TextOf(IDC_CENTS_COMBO), "0ｾﾝﾄ");
        EXPECT_TRUE(NoJobStarted());
        PressKeyOnFocus(VK_TAB);
        EXPECT_EQ(FocusedId(), IDOK);
        dialog.EndDialog(IDCANCEL);
    });
}

// A second press while the job starts (the run button still enabled until the
// worker's start) starts nothing: one run, the first one's output.
TEST_F(ConversionRunTest, SecondPressStartsNothing)
{
    WriteFile(dir.Path("in.wav"), TestWave(500));
    RunModal(dialog, [&] {
        WatchRunButton();
        EnterPaths(dir.Path("in.wav"), dir.Path("out.wav"));
        Click(IDC_RUN);
        EnterPaths(dir.Path("in.wav"), dir.Path("second.wav"));
        Click(IDC_RUN);
        ASSERT_TRUE(WaitForJob());
        EXPECT_TRUE(NoJobStarted());
        EXPECT_FALSE(fs::exists(dir.Path("second.wav")));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ReadFile(dir.Path("out.wav")), DirectOutput(dir.Path("in.wav"), "1"));
}

// The tool rejects the input: failure text, the bar where the run left it.
// Pressed again once the input is one the tool takes, 実行 runs it.
TEST_F(ConversionRunTest, FailedRunThenRunAgain)
{
    WaveFields wave;
    wave.bitsPerSample = 32;
    wave.samples = {1, 2, 3, 4};
    WriteFile(dir.Path("in.wav"), BuildWave(wave));
    RunModal(dialog, [&] {
        WatchRunButton();
        EnterPaths(dir.Path("in.wav"), dir.Path("out.wav"));
        Click(IDC_RUN);
        ASSERT_TRUE(WaitForJob());
        EXPECT_EQ(LabelText(IDC_STATUS), kFailed);
        EXPECT_EQ(BarPosition(), 0);
        EXPECT_EQ(LabelText(IDC_PERCENT_LABEL), "0%");
        EXPECT_TRUE(RunButtonEnabled());

        WriteFile(dir.Path("in.wav"), TestWave(3000));
        Click(IDC_RUN);
        ASSERT_TRUE(WaitForJob()) << "実行 pressed after a failed run started nothing";
        EXPECT_EQ(LabelText(IDC_STATUS), kDone);
        EXPECT_EQ(LabelText(IDC_PERCENT_LABEL), "100%");
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ReadFile(dir.Path("out.wav")), DirectOutput(dir.Path("in.wav"), "1"));
}

// Pieces of the tool's output: only a number from 1 to 100 moves the bar.
TEST_F(ConversionRunTest, ProgressPieces)
{
    const struct {
        const char* piece;
        long value;
        bool moves;
    } cases[] = {
        {" 37", 37, true},   {"1", 1, true},     {"100", 100, true},  {"+7x", 7, true},
        {"0", 0, false},     {"101", 101, false}, {"-5", -5, false},   {"input file x", 0, false},
        {"\r\n", 0, false},  {"", 0, false},     {"- 5", 0, false},    {"2147483647", 2147483647, false},
        {"2147483648", 0, false}, {"-2147483648", -2147483648L, false},
        {"99999999999999999999", 0, false},
    };
    RunModal(dialog, [&] {
        for (const auto& c : cases) {
            EXPECT_EQ(ReadProgressValue(c.piece), c.value) << '"' << c.piece << '"';
            dialog.UpdateProgress("50");
            dialog.UpdateProgress(c.piece);
            const int shown = c.moves ? static_cast<int>(c.value) : 50;
            EXPECT_EQ(BarPosition(), shown) << c.piece;
            EXPECT_EQ(LabelText(IDC_PERCENT_LABEL), std::to_string(shown) + "%") << c.piece;
        }
        dialog.EndDialog(IDCANCEL);
    });
}

// Quit answered OK stops the job: when the same dialog runs again, none of the
// old job's callbacks reach it, while the tool completes its output.
TEST_F(ConversionRunTest, QuitAnsweredOkStopsTheJob)
{
    const Bytes wave = TestWave(400000);
    WriteFile(dir.Path("copy.wav"), wave);
    const Bytes expected = DirectOutput(dir.Path("copy.wav"), "1");
    HeldInput input(HeldInputPath(dir.Path("held.wav")), wave, wave.size() / 2);
    const int result = RunModal(dialog, [&] {
        EnterPaths(input.path(), dir.Path("out.wav"));
        Click(IDC_RUN);
        ASSERT_TRUE(WaitFor([] { return BarPosition() >= 10; }, SpinEvents));
        Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(hooks.messageBoxes.size(), 1u);

    RunModal(dialog, [&] {
        WatchRunButton();
        input.Release();
        EXPECT_TRUE(WaitFor([&] { return HasFileSize(dir.Path("out.wav"), expected.size()); },
                            SpinEvents));
        // The tool has ended: a moment for any late callback of the old job
        // (its end, a progress line) to show itself.
        EXPECT_TRUE(NoJobStarted());
        for (int i = 0; i < 50; ++i)
            SpinEvents();
        EXPECT_EQ(LabelText(IDC_STATUS), "");
        EXPECT_EQ(LabelText(IDC_PERCENT_LABEL), "");
        EXPECT_EQ(BarPosition(), 0);
        EXPECT_TRUE(RunButtonEnabled());
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ReadFile(dir.Path("out.wav")), expected);
}

TEST_F(ConversionRunTest, QuitWhileIdleAsksNothing)
{
    EXPECT_EQ(RunModal(dialog, [] { Click(IDOK); }), IDOK);
    EXPECT_TRUE(hooks.messageBoxes.empty());
}

// Quit answered Cancel while a conversion is held in the middle: the run and the
// display go on and end normally.
TEST_F(ConversionRunTest, QuitAnsweredCancelLetsTheRunGoOn)
{
    const Bytes wave = TestWave(400000);
    WriteFile(dir.Path("copy.wav"), wave);
    HeldInput input(HeldInputPath(dir.Path("held.wav")), wave, wave.size() / 2);
    hooks.boxAnswer = IDCANCEL;
    const int result = RunModal(dialog, [&] {
        WatchRunButton();
        EnterPaths(input.path(), dir.Path("out.wav"));
        Click(IDC_RUN);
        ASSERT_TRUE(WaitFor([] { return BarPosition() >= 10; }, SpinEvents));
        Click(IDOK);
        ASSERT_EQ(hooks.messageBoxes.size(), 1u);
        EXPECT_EQ(hooks.messageBoxes[0].text, "処理途中です。終了しますか？");
        EXPECT_EQ(hooks.messageBoxes[0].caption, "警告");
        EXPECT_EQ(hooks.messageBoxes[0].type, MB_OKCANCEL);
        EXPECT_EQ(LabelText(IDC_STATUS), "変換中です...");
        input.Release();
        ASSERT_TRUE(WaitForJob());
        EXPECT_EQ(LabelText(IDC_STATUS), kDone);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(ReadFile(dir.Path("out.wav")), DirectOutput(dir.Path("copy.wav"), "1"));
}

class ProgramRunTest : public testing::Test {
protected:
    // Runs a scenario of the whole front end in a process of its own: program is
    // the scenario program or a copy of it.
    RunResult Scenario(const std::string& program, const char* name)
    {
        return Scenario(program, name, input);
    }
    RunResult Scenario(const std::string& program, const char* name, const std::string& from)
    {
        return RunProgram(program, {name}, Console::Joined,
                          {"RUN_INPUT=" + from, "RUN_OUTPUT=" + output});
    }

    TempDir dir;
    std::string input = dir.Path("in.wav");
    std::string output = dir.Path("out.wav");
};

// Quitting (answered OK) or closing the window while a conversion runs ends the
// program cleanly at once, while the tool is still waiting for its input; the
// tool then completes its output on its own.
TEST_F(ProgramRunTest, EndingWhileRunningLeavesTheToolToFinish)
{
    const Bytes wave = TestWave(400000);
    WriteFile(dir.Path("copy.wav"), wave);
    const std::string direct = dir.Path("direct.wav");
    ASSERT_EQ(RunVandel({dir.Path("copy.wav"), direct, "1"}).exitCode, 0);
    const Bytes expected = ReadFile(direct);

    for (const char* road : {"quit-while-running", "close-while-running"}) {
        fs::remove(input);
        fs::remove(output);
        HeldInput held(HeldInputPath(input), wave, wave.size() / 3);
        const RunResult child = Scenario(kScenarioProgram, road, held.path());
        EXPECT_EQ(child.exitCode, 0) << road << "\n" << child.out;
        const bool quit = std::string(road) == "quit-while-running";
        EXPECT_NE(child.out.find(quit ? "ended boxes=1" : "ended boxes=0"), std::string::npos)
            << child.out;
        // The program has ended; only now does the tool get the rest of its input.
        EXPECT_LT(fs::file_size(output), expected.size()) << road;
        held.Release();
        ASSERT_TRUE(WaitFor([&] { return HasFileSize(output, expected.size()); })) << road;
        EXPECT_EQ(ReadFile(output), expected) << road;
    }
}

// A copy of the front end in a folder whose path holds blanks: with vandel beside
// it the run succeeds; without, the runner's box, then the failure display.
TEST_F(ProgramRunTest, ToolBesideTheFrontEnd)
{
    WriteFile(input, TestWave(3000));
    const std::string folder = dir.Path("front end");
    fs::create_directory(folder);
    const std::string copy = folder + "/tolmira tests" + kExecutableSuffix;
    fs::copy_file(kScenarioProgram, copy);
    fs::permissions(copy, fs::perms::owner_all);
    const std::string tool = std::string("vandel") + kExecutableSuffix;

    RunResult missing = Scenario(copy, "run-from-here");
    EXPECT_EQ(missing.exitCode, 0) << missing.out;
    EXPECT_NE(missing.out.find("status=ストレッチが失敗しました bar=0 percent=0% enabled=1"),
              std::string::npos)
        << missing.out;
    // The system's text for a missing file (code 2 on both systems).
    EXPECT_NE(missing.out.find("box=multi-thread|" + SystemErrorText(2) + "|16|no owner"),
              std::string::npos)
        << missing.out;
    EXPECT_FALSE(fs::exists(output) && fs::file_size(output) > 0);

    fs::copy_file(fs::path(kScenarioProgram).parent_path() / tool, fs::path(folder) / tool);
    RunResult found = Scenario(copy, "run-from-here");
    EXPECT_EQ(found.exitCode, 0) << found.out;
    EXPECT_NE(found.out.find("status=ストレッチが終了しました bar=100 percent=100% enabled=1"),
              std::string::npos)
        << found.out;
    EXPECT_EQ(found.out.find("box="), std::string::npos) << found.out;
    const std::string direct = dir.Path("direct.wav");
    ASSERT_EQ(RunVandel({input, direct, "1"}).exitCode, 0);
    EXPECT_EQ(ReadFile(output), ReadFile(direct));
}

} // namespace
