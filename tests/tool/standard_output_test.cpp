// Whole-program tests of the pipelines that name the standard streams: the
// output file may be standard output itself (a pipe, or a file that standard
// output was redirected to), and then the stream carries the WAV alone, the
// console lines going to standard error; the input may be a pipe. Each
// result is read back and compared with the conversion of the same file.

#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "program_run.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

Bytes Stereo(std::uint32_t dataSize)
{
    WaveFields w;
    w.channels = 2;
    w.sampleRate = 8000;
    for (int f = 0; f < 3000; ++f)
        for (int c = 0; c < 2; ++c)
            w.samples.push_back(static_cast<std::int32_t>(std::lround(20000 * std::sin(0.02 * f * (c + 1)))));
    w.dataSize = dataSize;
    return BuildWave(w);
}

std::string TextOf(const std::string& path)
{
    const Bytes bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

class StandardOutput : public testing::Test {
protected:
    // Runs `command` in a shell with $VANDEL, $IN and $DIR set; its
    // standard error goes to `err`.
    void Shell(const std::string& command)
    {
        (void)CommandOutput("VANDEL='" + std::string(VandelPath()) + "' IN='" + in + "' DIR='" + dir.Path("") + "'; { " + command +
                            "; } 2> '" + err + "'");
    }

    // The conversion of the input file into a file, and its console lines.
    Bytes FileRun(const std::string& factor, std::string* lines)
    {
        const RunResult run = RunVandel({in, fileOut, factor});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        *lines = run.out.substr(run.out.find('\n', run.out.find('\n') + 1) + 1);  // after the two echo lines
        return ReadFile(fileOut);
    }

    TempDir dir;
    const std::string in = dir.Path("in.wav");
    const std::string fileOut = dir.Path("file-out.wav");
    const std::string piped = dir.Path("piped.wav");
    const std::string err = dir.Path("err");
};

TEST_F(StandardOutput, APipeCarriesTheWaveAloneAndTheLinesGoToStandardError)
{
    WriteFile(in, Stereo(12000));
    std::string progress;
    const Bytes expected = FileRun("1.5", &progress);
    ASSERT_NE(progress, "");
    Shell("\"$VANDEL\" \"$IN\" /dev/stdout 1.5 | cat > '" + piped + "'");
    EXPECT_EQ(ReadFile(piped), expected);  // the length is known: the header has the real sizes
    EXPECT_EQ(TextOf(err), "input file " + in + "\noutput file /dev/stdout\n" + progress);

    // Sizes that say "to the end", from a pipe too: the length is learnt at
    // the end, a pipe keeps the placeholder sizes, and the samples are the
    // file run's.
    WriteFile(in, Stereo(0x7FFF0000));
    const Bytes unknown = FileRun("1.5", &progress);
    Shell("cat \"$IN\" | \"$VANDEL\" /dev/stdin /dev/stdout 1.5 | cat > '" + piped + "'");
    const Bytes streamed = ReadFile(piped);
    ASSERT_EQ(streamed.size(), unknown.size());
    EXPECT_EQ(Field32(streamed, 4), 0xFFFFFFFFu);
    EXPECT_EQ(Field32(streamed, 40), 0xFFFFFFFFu);
    EXPECT_EQ(Bytes(streamed.begin() + 8, streamed.begin() + 40), Bytes(unknown.begin() + 8, unknown.begin() + 40));
    EXPECT_EQ(Bytes(streamed.begin() + 44, streamed.end()), Bytes(unknown.begin() + 44, unknown.end()));
    EXPECT_EQ(TextOf(err), "input file /dev/stdin\noutput file /dev/stdout\n");
}

TEST_F(StandardOutput, AFileBehindStandardOutputGetsItsSizesAtTheEnd)
{
    // Sizes that say "to the end": from a pipe the length is learnt, and the
    // header is written again at the end.
    WriteFile(in, Stereo(0x7FFFFFFF));
    std::string progress;
    const Bytes expected = FileRun("0.7", &progress);
    Shell("\"$VANDEL\" \"$IN\" /dev/stdout 0.7 > '" + piped + "'");
    EXPECT_EQ(ReadFile(piped), expected);
    EXPECT_EQ(TextOf(err), "input file " + in + "\noutput file /dev/stdout\n" + progress);
    Shell("cat \"$IN\" | \"$VANDEL\" /dev/stdin /dev/stdout 0.7 > '" + piped + "'");
    EXPECT_EQ(ReadFile(piped), expected);
    EXPECT_EQ(TextOf(err), "input file /dev/stdin\noutput file /dev/stdout\n");
}

TEST_F(StandardOutput, APipeIntoTheInputGivesTheFileRun)
{
    WriteFile(in, Stereo(0x80000000));
    std::string progress;
    const Bytes expected = FileRun("1.5", &progress);
    const std::string out = dir.Path("out.wav");
    Shell("cat \"$IN\" | \"$VANDEL\" /dev/stdin '" + out + "' 1.5 > '" + dir.Path("lines") + "'");
    EXPECT_EQ(ReadFile(out), expected);
    // Standard output is not the output file: the lines stay there.
    EXPECT_EQ(TextOf(dir.Path("lines")), "input file /dev/stdin\noutput file " + out + "\n");
    EXPECT_EQ(TextOf(err), "");
}

TEST_F(StandardOutput, DashIsAFileName)
{
    WriteFile(in, Stereo(12000));
    std::string progress;
    const Bytes expected = FileRun("1.5", &progress);
    Shell("cd \"$DIR\" && \"$VANDEL\" \"$IN\" - 1.5 > '" + dir.Path("lines") + "'");
    EXPECT_EQ(ReadFile(dir.Path("-")), expected);
    EXPECT_EQ(TextOf(dir.Path("lines")), "input file " + in + "\noutput file -\n" + progress);
}

}  // namespace
