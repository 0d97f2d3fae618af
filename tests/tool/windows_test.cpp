// What vandel.exe does differently on Windows: console lines ending in
// "\r\n", file names beyond the system's code page, the same file told by
// its identity. RunProgram reads the console in text mode and throws at a
// line feed without its carriage return, so every exact text checked here
// also checks the line ends.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include <gtest/gtest.h>

#include "program_run.h"
#include "reference_resampler.h"
#include "system/system.h"
#include "temp_dir.h"
#include "tool_files.h"
#include "wav_builder.h"

namespace {

namespace fs = std::filesystem;

Bytes ShortWave(std::uint16_t channels = 2)
{
    WaveFields wave;
    wave.channels = channels;
    for (int k = 0; k < 600; ++k)
        wave.samples.push_back((k * 7919) % 20000 - 10000);
    return BuildWave(wave);
}

std::string Progress(std::int64_t from, std::int64_t to)
{
    std::string lines;
    for (std::int64_t k = from; k <= to; ++k)
        lines += " " + std::to_string(k) + "\n";
    return lines;
}

class Windows : public ToolFiles {
protected:
    void SetUp() override { WriteFile(in, ShortWave()); }
};

// Every line the tool writes, on both streams, with its exit code.
TEST_F(Windows, EveryConsoleLineEndsWithCarriageReturnAndLineFeed)
{
    WaveFields bits32;
    bits32.bitsPerSample = 32;
    WaveFields channels3;
    channels3.channels = 3;
    WaveFields huge;
    huge.dataSize = 0xFFFFFFF0;
    const std::string bits = dir.Path("bits.wav");
    const std::string three = dir.Path("three.wav");
    const std::string large = dir.Path("large.wav");
    WriteFile(bits, BuildWave(bits32));
    WriteFile(three, BuildWave(channels3));
    WriteFile(large, BuildWave(huge));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{in, out}, 1, "", std::string("\nVandel ver.1.3  pitch converter by the vandel team\n")},
        {{in, out, "1.5", "-x"}, 1, "invalid option\n", ""},
        {{in, out, "1.5", "-lopt", "5"}, 1, "", "invalid level!\n"},
        {{in, out, "9"}, 1, "", "invalid rate!\n"},
        {{dir.Path("missing.wav"), out, "1.5"}, 1, "read: Open error!\n", ""},
        {{in, dir.Path("no/dir.wav"), "1.5"}, 1, "input file " + in + "\nread: Open error!\n", ""},
        {{in, in, "1.5"}, 1, "input file " + in + "\n", "input and output are the same file\n"},
        {{bits, out, "1.5"}, 1, "input file " + bits + "\noutput file " + out + "\n", "unsupported bit resolu: 32\n"},
        {{three, out, "1.5"}, 1, "input file " + three + "\noutput file " + out + "\n", "unsupported channels: 3\n"},
        {{large, out, "5.0"}, 1, "input file " + large + "\noutput file " + out + "\n", "output too large\n"},
        {{in, out, "1.5"}, 0, Echo() + Progress(1, ReferenceResample(ShortWave(), StepForFactor("1.5"), 2).progressLines), ""},
    };
    for (const Case& c : cases) {
        const RunResult r = RunVandel(c.args);
        const std::string label = c.args.size() > 2 ? c.args[2] : "usage";
        EXPECT_EQ(r.exitCode, c.exitCode) << label;
        EXPECT_EQ(r.out, c.out) << label;
        if (c.args.size() < 3)
            EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << "the usage text's first lines";
        else
            EXPECT_EQ(r.err, c.err) << label;
    }
}

TEST_F(Windows, JapaneseFileNamesOpenWhateverTheCodePage)
{
    // Not representable in code page 1252 (the one these tests run with), and
    // in 932 only partly: the name reaches the tool from the UTF-16 command line.
    const std::string japaneseIn = dir.Path("\xe5\x85\xa5\xe5\x8a\x9b \xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88.wav");
    const std::string japaneseOut = dir.Path("\xe5\x87\xba\xe5\x8a\x9b\xc3\x9f\xe2\x82\xac.wav");
    WriteFile(japaneseIn, ShortWave());
    const RunResult plain = RunVandel({in, out, "0.8", "-lopt", "3"});
    ASSERT_EQ(plain.exitCode, 0);
    const RunResult r = RunVandel({japaneseIn, japaneseOut, "0.8", "-lopt", "3"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("input file " + japaneseIn + "\noutput file " + japaneseOut + "\n", 0), 0u) << r.out;
    EXPECT_EQ(ReadFile(japaneseOut), ReadFile(out));
    EXPECT_EQ(ReadFile(japaneseIn), ShortWave());
}

TEST_F(Windows, SameFileByIdentityNotByName)
{
    fs::create_directory(fs::u8path(dir.Path("sub")));
    const std::string linked = dir.Path("sub/linked.wav");
    fs::create_hard_link(fs::u8path(in), fs::u8path(linked));
    const std::string names[] = {
        linked,                         // a hard link elsewhere
        dir.Path("IN.WAV"),             // names are not case-sensitive
        dir.Path("sub\\..\\in.wav"),    // other separators, a detour
    };
    for (const std::string& same : names) {
        const RunResult r = RunVandel({in, same, "1.5"});
        EXPECT_EQ(r.exitCode, 1) << same;
        EXPECT_EQ(r.err, "input and output are the same file\n") << same;
        EXPECT_EQ(ReadFile(in), ShortWave()) << same;
    }
    // A copy is another file.
    const std::string copy = dir.Path("copy.wav");
    WriteFile(copy, ShortWave());
    EXPECT_EQ(RunVandel({in, copy, "1.5"}).exitCode, 0);
}

TEST_F(Windows, WriteFailureIsTheLastLine)
{
    // Windows has no device that is always full; under Wine, Linux's is Z:\dev\full.
    const std::string full = "Z:\\dev\\full";
    std::FILE* probe = sys::OpenForWriting(full.c_str());
    if (probe == nullptr)
        GTEST_SKIP() << "no device that is always full";
    std::fclose(probe);
    // The header alone, an output that fits the buffer (its write fails when
    // the file is closed), and one that fails mid-way.
    WaveFields tiny;
    tiny.riffSize = 40;
    WaveFields longer;
    longer.channels = 2;
    longer.samples.assign(400000, 1234);
    for (const Bytes& input : {BuildWave(tiny), ShortWave(), BuildWave(longer)}) {
        WriteFile(in, input);
        const RunResult r = RunVandel({in, full, "1.5"}, Console::Joined);
        EXPECT_EQ(r.exitCode, 1) << input.size();
        EXPECT_EQ(r.out.rfind("input file " + in + "\noutput file " + full + "\n", 0), 0u) << r.out;
        const std::string last = "write error!\n";
        ASSERT_GE(r.out.size(), last.size());
        EXPECT_EQ(r.out.find(last), r.out.size() - last.size()) << "written once, as the last line: " << r.out;
    }
}

TEST(WindowsNames, UnpairedSurrogateOpensNoFile)
{
    // U+D800 alone has no UTF-8 form; its three-byte encoding must not open
    // the file whose name holds the replacement character instead.
    TempDir dir;
    WriteFile(dir.Path("\xef\xbf\xbd.wav"), {1, 2, 3});
    std::FILE* replacement = sys::OpenForReading(dir.Path("\xef\xbf\xbd.wav").c_str());
    ASSERT_NE(replacement, nullptr);
    std::fclose(replacement);
    EXPECT_EQ(sys::OpenForReading(dir.Path("\xed\xa0\x80.wav").c_str()), nullptr);
    EXPECT_EQ(sys::OpenForWriting(dir.Path("\xed\xa0\x80.wav").c_str()), nullptr);
}

// A WAV file with placeholder sizes, as a converter leaves them when it
// writes into a pipe, read from a Windows named pipe: read to the pipe's end,
// it gives the bytes that the same file gives, without progress lines.
TEST_F(Windows, NamedPipeOfUnknownLengthConvertsAsTheFile)
{
    WaveFields wave;
    wave.channels = 2;
    for (int k = 0; k < 2 * 30000; ++k)
        wave.samples.push_back((k * 7919) % 20000 - 10000);
    wave.riffSize = 0xFFFFFFFF;
    wave.dataSize = 0xFFFFFFFF;
    const Bytes input = BuildWave(wave);
    WriteFile(in, input);
    const RunResult fromFile = RunVandel({in, out, "0.7"});
    ASSERT_EQ(fromFile.exitCode, 0);
    ASSERT_NE(fromFile.out, Echo());  // a file's length is known: progress lines

    const std::string pipe = "\\\\.\\pipe\\vandel-test-" + std::to_string(GetCurrentProcessId());
    const HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                           65536, 0, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    std::thread feeder([&] {
        if (!ConnectNamedPipe(server, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED)
            return;
        for (std::size_t at = 0; at < input.size();) {
            DWORD written = 0;
            const auto piece = static_cast<DWORD>(std::min<std::size_t>(input.size() - at, 7000));
            if (!WriteFile(server, input.data() + at, piece, &written, nullptr))
                break;
            at += written;
        }
        FlushFileBuffers(server);
        DisconnectNamedPipe(server);
    });
    const std::string piped = dir.Path("piped.wav");
    const RunResult fromPipe = RunVandel({pipe, piped, "0.7"});
    feeder.join();
    CloseHandle(server);
    EXPECT_EQ(fromPipe.exitCode, 0);
    EXPECT_EQ(fromPipe.out, "input file " + pipe + "\noutput file " + piped + "\n");
    EXPECT_EQ(fromPipe.err, "");
    EXPECT_TRUE(ReadFile(piped) == ReadFile(out));
}

}  // namespace
