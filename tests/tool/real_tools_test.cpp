// Inputs written by the real sox and ffmpeg, in the layouts they choose (LIST,
// JUNK and fact chunks, extensible fmt chunks): each output is read back by
// Python's wave module, which takes plain PCM headers only, and holds the
// samples of the same audio converted from a canonical file. And the WAV
// streams of decoders and recorders written into a pipe, with sizes too
// large to be true, and RF64 files: each converts, from the file and through
// a pipe, as its canonical copy (made by ffmpeg) does.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

bool Installed(const std::string& tool)
{
    return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

WaveFields Audio(std::uint16_t channels, std::uint16_t bits)
{
    WaveFields w;
    w.channels = channels;
    w.bitsPerSample = bits;
    w.sampleRate = 8000;
    const double high = std::ldexp(1.0, bits - 1) - 1;
    for (int f = 0; f < 4000; ++f)
        for (int c = 0; c < channels; ++c)
            w.samples.push_back(static_cast<std::int32_t>(std::lround(high * 0.7 * std::sin(0.03 * f * (c + 2)))));
    return w;
}

struct ToolCase {
    const char* name;
    std::uint16_t channels, bits;
    std::string command;  // makes $OUT from the canonical $IN
};

// What Python's wave module reads from a file: a line with the channels,
// the sample width, the rate and the frame count, then the sample bytes in
// hexadecimal; or its error.
std::string ReadByPython(const std::string& path)
{
    return CommandOutput(
        "python3 -c 'import sys, wave\n"
        "w = wave.open(sys.argv[1])\n"
        "n = w.getnframes()\n"
        "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), n)\n"
        "print(w.readframes(n).hex())' '" +
        path + "' 2>&1");
}

class RealTools : public testing::Test {
protected:
    void Check(const std::vector<ToolCase>& cases)
    {
        for (const ToolCase& c : cases) {
            SCOPED_TRACE(c.name);
            const Bytes source = BuildWave(Audio(c.channels, c.bits));
            WriteFile(canonical, source);
            const std::string make = "IN='" + canonical + "' OUT='" + made + "'; " + c.command + " > /dev/null 2>&1";
            ASSERT_EQ(std::system(make.c_str()), 0) << make;
            const Bytes input = ReadFile(made);
            ASSERT_GT(input.size(), 44u);
            ASSERT_NE(Bytes(input.begin(), input.begin() + 44), Bytes(source.begin(), source.begin() + 44))
                << "the tool wrote the canonical layout";

            ASSERT_EQ(RunVandel({canonical, fromCanonical, "1.2"}).exitCode, 0);
            const RunResult run = RunVandel({made, fromTool, "1.2"});
            ASSERT_EQ(run.exitCode, 0) << run.err;

            const std::size_t frames = (ReadFile(fromCanonical).size() - 44) / (c.channels * (c.bits / 8u));
            const std::string format = std::to_string(c.channels) + " " + std::to_string(c.bits / 8) + " 8000 " +
                                       std::to_string(frames) + "\n";
            const std::string expected = ReadByPython(fromCanonical);
            const std::string read = ReadByPython(fromTool);
            ASSERT_EQ(read.substr(0, read.find('\n') + 1), format) << read.substr(0, 300);
            EXPECT_EQ(read.size(), format.size() + frames * c.channels * (c.bits / 8u) * 2 + 1);
            EXPECT_TRUE(read == expected) << "samples differ from the canonical file's conversion";
        }
    }

    TempDir dir;
    const std::string canonical = dir.Path("canonical.wav");
    const std::string made = dir.Path("made.wav");
    const std::string fromCanonical = dir.Path("from-canonical.wav");
    const std::string fromTool = dir.Path("from-tool.wav");
};

TEST_F(RealTools, FfmpegLayouts)
{
    if (!Installed("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    Check({
        {"16 bits mono: LIST before data", 1, 16, "ffmpeg -y -i \"$IN\" -c:a pcm_s16le \"$OUT\""},
        {"16 bits stereo: JUNK before fmt, LIST before data", 2, 16,
         "ffmpeg -y -i \"$IN\" -c:a pcm_s16le -rf64 auto \"$OUT\""},
        {"24 bits stereo: extensible, LIST before data", 2, 24, "ffmpeg -y -i \"$IN\" -c:a pcm_s24le \"$OUT\""},
        {"24 bits mono: extensible, LIST before data", 1, 24, "ffmpeg -y -i \"$IN\" -c:a pcm_s24le \"$OUT\""},
    });
}

TEST_F(RealTools, SoxLayouts)
{
    if (!Installed("sox"))
        GTEST_SKIP() << "sox is not installed";
    Check({
        {"24 bits stereo: extensible, fact after fmt", 2, 24, "sox \"$IN\" -b 24 \"$OUT\""},
        {"24 bits mono: extensible, fact after fmt", 1, 24, "sox \"$IN\" -b 24 \"$OUT\""},
    });
}

// Each writer makes $OUT from $IN (16 bits stereo, 44100 Hz) with the
// programs named in `needs`; a case whose programs are missing is skipped.
struct WriterCase {
    const char* name;
    std::vector<std::string> needs;
    std::string command;
};

TEST_F(RealTools, WritersIntoAPipeAndRf64ConvertAsTheirCanonicalCopies)
{
    if (!Installed("ffmpeg"))
        GTEST_SKIP() << "ffmpeg, which makes the canonical copies, is not installed";
    const std::vector<WriterCase> writers = {
        {"lame --decode into a pipe", {"lame"},
         "lame --quiet \"$IN\" \"$DIR/x.mp3\" && lame --quiet --decode \"$DIR/x.mp3\" - | cat > \"$OUT\""},
        {"mpg321 -w - (extensible)", {"lame", "mpg321"},
         "lame --quiet \"$IN\" \"$DIR/x.mp3\" && mpg321 -q -w - \"$DIR/x.mp3\" | cat > \"$OUT\""},
        {"gstreamer wavenc into fd 1", {"gst-launch-1.0"},
         "gst-launch-1.0 -q filesrc location=\"$IN\" ! wavparse ! wavenc ! fdsink fd=1 | cat > \"$OUT\""},
        {"oggdec from and into a pipe", {"oggenc", "oggdec"},
         "oggenc -Q -o \"$DIR/x.ogg\" \"$IN\" && cat \"$DIR/x.ogg\" | oggdec -Q -o - - | cat > \"$OUT\""},
        {"ffmpeg -rf64 always", {}, "ffmpeg -y -i \"$IN\" -c:a pcm_s16le -rf64 always \"$OUT\""},
        {"sndfile-convert to .rf64", {"sndfile-convert"},
         "sndfile-convert \"$IN\" \"$DIR/x.rf64\" && mv \"$DIR/x.rf64\" \"$OUT\""},
    };
    WaveFields audio;
    audio.channels = 2;
    for (int f = 0; f < 30000; ++f)
        for (int c = 0; c < 2; ++c)
            audio.samples.push_back(static_cast<std::int32_t>(std::lround(12000 * std::sin(0.02 * f * (c + 2)))));
    WriteFile(canonical, BuildWave(audio));
    const std::string copy = dir.Path("copy.wav");
    for (const WriterCase& w : writers) {
        SCOPED_TRACE(w.name);
        bool present = true;
        for (const std::string& tool : w.needs)
            present = present && Installed(tool);
        if (!present) {
            std::printf("skipped, not installed: %s\n", w.name);
            continue;
        }
        // Some writers report the seek that a pipe refuses: the file they
        // wrote is what counts.
        (void)std::system(("DIR='" + dir.Path("") + "' IN='" + canonical + "' OUT='" + made + "'; { " + w.command +
                           "; } > /dev/null 2>&1")
                              .c_str());
        const Bytes written = ReadFile(made);
        ASSERT_GT(written.size(), 100000u);
        const std::string makeCopy = "ffmpeg -y -i '" + made + "' -c:a pcm_s16le -fflags +bitexact -map_metadata -1 '" +
                                     copy + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(makeCopy.c_str()), 0);
        for (const char* factor : {"1.5", "0.7"}) {
            const RunResult fromCopy = RunVandel({copy, fromCanonical, factor});
            const RunResult fromFile = RunVandel({made, fromTool, factor});
            ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
            const Bytes expected = ReadFile(fromCanonical);
            EXPECT_TRUE(ReadFile(fromTool) == expected) << factor;
            // The same progress lines, after the echo lines that name other files.
            EXPECT_EQ(fromFile.out.substr(fromFile.out.find("\n ")), fromCopy.out.substr(fromCopy.out.find("\n ")));
            (void)CommandOutput("cat '" + made + "' | '" + std::string(VandelPath()) + "' /dev/stdin '" + fromTool + "' " + factor);
            EXPECT_TRUE(ReadFile(fromTool) == expected) << factor << ", through a pipe";
        }
        // An ordinary RIFF file that Python's wave module reads.
        const std::string read = ReadByPython(fromTool);
        EXPECT_EQ(read.substr(0, read.find(' ')), "2") << read.substr(0, 300);
        const Bytes output = ReadFile(fromTool);
        EXPECT_EQ(std::string(output.begin(), output.begin() + 4), "RIFF");
    }
}

}  // namespace
