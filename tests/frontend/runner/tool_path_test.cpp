// Where the front end looks for the tool, and the road when its own path is
// unknown.
#include "command_line.h"
#include "console_job.h"
#include "job_recorder.h"
#include "temp_dir.h"
#include "tool_path.h"
#include "wav_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(ToolPath, BesideTheOwnExecutableOnly)
{
    const struct {
        const char* own;
        const char* tool;
    } cases[] = {
        {"/usr/local/bin/tolmira", "/usr/local/bin/vandel"},
        {"/a b/音声/tolmira", "/a b/音声/vandel"},
        {"/tolmira", "/vandel"},
        {"", ""},   // unknown: no name that a search could find
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolPath(c.own), c.tool) << c.own;
}

// Without the own path the start fails like a missing tool (the box with the
// system's text, result -1), even with a vandel in PATH.
TEST(ToolPath, UnknownOwnPathStartsNothingFromPath)
{
    TempDir dir;
    const std::string impostor = dir.Path("vandel");
    WriteFile(impostor, Bytes{});
    {
        const std::string script = "#!/bin/sh\necho ran > '" + dir.Path("ran") + "'\n";
        WriteFile(impostor, Bytes(script.begin(), script.end()));
    }
    std::filesystem::permissions(impostor, std::filesystem::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.Path("") + ":" + savedPath).c_str(), 1);

    JobRecorder recorder;
    const std::string command = QuoteArgument(ToolPath("")) + " \"in.wav\" \"out.wav\" 1";
    const int result = RunConsoleCommand(command, false, "", false, JobRecorder::OnOutput);
    setenv("PATH", savedPath.c_str(), 1);

    EXPECT_EQ(result, -1);
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_EQ(recorder.Boxes()[0].text, "No such file or directory");
    EXPECT_EQ(recorder.Boxes()[0].owner, nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("ran")));
}

} // namespace
