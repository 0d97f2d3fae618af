// When the front end's own path is unknown, no tool is looked for in PATH.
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
