/*
 * Tries the system-dependent helpers against the real system: the program's own path, error texts,
 * starting a child and comparing files. Several names are Japanese and pass as UTF-8 strings,
 * which the tests turn into paths with u8path. Tests that touch files work in a TempDir of their
 * own.
 */
#include "command_line.h"
#include "console_job.h"
#include "error_text.h"
#include "file_identity.h"
#include "job_recorder.h"
#include "module_path.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(ModuleFileName, NamesThisExecutable)
{
    const fs::path path = fs::u8path(ModuleFileName());
    EXPECT_TRUE(path.is_absolute()) << path;
    // Tied to the name of the test binary, so renaming that binary breaks this check.
    EXPECT_EQ(path.filename().u8string(), std::string("runner_tests") + kExecutableSuffix);
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
}

TEST(SystemErrorText, GivesTheCodeWhereTheSystemHasNoText)
{
    // A negative and a large code; the second is expected as "error 536875572", in decimal.
    for (const int code : {-7, 0x20001234})
        EXPECT_EQ(SystemErrorText(code), "error " + std::to_string(code));
}

// The program's path, its own view of it and its arguments all cross the system's
// calls as UTF-8, in a folder and under a name of Japanese characters.
TEST(ChildProcess, StartsAProgramUnderAJapanesePath)
{
    TempDir scratch;
    const std::string folder = scratch.Path("日本語 ﾌｫﾙﾀﾞ");
    ASSERT_TRUE(fs::create_directory(fs::u8path(folder)));
    const std::string program = folder + "/子 プログラム" + kExecutableSuffix;
    fs::copy_file(fs::u8path(ChildProgram()), fs::u8path(program));

    // Made before the run, because its constructor clears the record and hooks the message box.
    JobRecorder recorder;
    EXPECT_EQ(RunConsoleCommand(QuoteArgument(program) + " self args " +
                                    QuoteArgument("音声 ﾃｽﾄ.wav"),
                                false, "", false, JobRecorder::OnOutput),
              0);
    EXPECT_TRUE(recorder.Boxes().empty());
    // Output may arrive in several pieces, so the joined text is examined: the child's own path on
    // the first line, then its argument in brackets.
    const std::string out = recorder.JoinedOutput();
    const std::string::size_type lineEnd = out.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos) << out;
    const std::string seen = out.substr(0, lineEnd);
    // Compared as files, since the child may spell its path differently, for example in the
    // separators; only the file name must match exactly.
    EXPECT_TRUE(fs::equivalent(fs::u8path(seen), fs::u8path(program))) << seen;
    EXPECT_EQ(fs::u8path(seen).filename().u8string(), std::string("子 プログラム") + kExecutableSuffix);
    EXPECT_EQ(out.substr(lineEnd), "\r\n[音声 ﾃｽﾄ.wav]\r\n");
}

TEST(FileIdentity, KnowsTheSameFileByItsIdentity)
{
    TempDir scratch;
    const std::string file = scratch.Path("入力.wav");
    const std::string link = scratch.Path("link.wav");
    const std::string copy = scratch.Path("copy.wav");
    std::ofstream(fs::u8path(file)) << "RIFF";
    // The hard link is a second name for the same file, while the copy has equal bytes but an
    // identity of its own.
    fs::create_hard_link(fs::u8path(file), fs::u8path(link));
    fs::copy_file(fs::u8path(file), fs::u8path(copy));
    // Must exist for "sub/../" to resolve in the cases below.
    ASSERT_TRUE(fs::create_directory(fs::u8path(scratch.Path("sub"))));

    // A missing file is not even the same as itself, as it has no identity to compare; a directory
    // is.
    const struct {
        std::string first;
        std::string second;
        bool same;
    } cases[] = {
        {file, file, true},
        {file, scratch.Path("sub/../入力.wav"), true},
        {file, link, true},
        {file, copy, false},
        {file, scratch.Path("missing.wav"), false},
        {scratch.Path("missing.wav"), scratch.Path("missing.wav"), false},
        {scratch.Path("sub"), scratch.Path("sub"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameFile(c.first.c_str(), c.second.c_str()), c.same) << c.first << " " << c.second;
}

TEST(FileIdentity, KnowsDirectories)
{
    TempDir scratch;
    const std::string folder = scratch.Path("フォルダ");
    ASSERT_TRUE(fs::create_directory(fs::u8path(folder)));
    std::ofstream(fs::u8path(scratch.Path("file.wav"))) << "RIFF";

    EXPECT_TRUE(IsDirectory(folder.c_str()));
    EXPECT_TRUE(IsDirectory(scratch.Path(".").c_str()));
    // A plain file, a missing path and an empty one all count as no directory.
    EXPECT_FALSE(IsDirectory(scratch.Path("file.wav").c_str()));
    EXPECT_FALSE(IsDirectory(scratch.Path("missing").c_str()));
    EXPECT_FALSE(IsDirectory(""));
}

} // namespace
