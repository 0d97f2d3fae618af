// vandel.exe under Wine against the Linux vandel: the same output bytes, the
// same console lines (with "\r\n" on Windows) and the same exit codes, over
// every sample format, level and a range of factors, short, odd and
// truncated inputs, the layouts and sizes that tools write, companded
// samples, and every error. (That vandel.exe reads a Windows pipe of unknown
// length as it reads the same bytes from a file is checked on Windows, in
// windows_test.cpp.)

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind, in a form that can be compared across systems; `file` stays empty when
// no output was written.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    bool written = false;  // whether the output file exists
    Bytes file;
};

// What a text-mode reader on Windows sees; every line feed must come with
// its carriage return.
std::string WindowsText(const std::string& raw)
{
    std::string text;
    for (std::size_t k = 0; k < raw.size(); ++k) {
        // Turns "a\r\nb" into "a\nb". A carriage return on its own is kept, so it still shows up
        // as a difference from the Linux text.
        if (raw[k] == '\r' && k + 1 < raw.size() && raw[k + 1] == '\n') {
            text += '\n';
            ++k;
        } else {
            // Marks the test as failed but carries on, so the rest of the text is still compared.
            EXPECT_NE(raw[k], '\n') << "a line feed without its carriage return in: " << raw;
            text += raw[k];
        }
    }
    return text;
}

// A signal that reaches both ends of the range, so that clamping and the
// highest code are exercised, with smaller steps between.
std::vector<std::int32_t> Signal(std::size_t samples, int bits)
{
    const std::int32_t top = (std::int32_t{1} << (bits - 1)) - 1;
    std::vector<std::int32_t> codes;
    for (std::size_t k = 0; k < samples; ++k) {
        const auto phase = static_cast<std::int64_t>(k % 97);
        // A factor from -1000 to 1000 scales the top code, in 64 bits because 1000 * 8388607 does
        // not fit in 32. At 16 bits, k = 5 gives 576 * 32767 / 1000 = 18873.
        std::int64_t v = (phase * 7919 % 2001 - 1000) * top / 1000;
        // The first five of every 211 samples jump between the ends: at 16 bits, k = 0 gives
        // -32768 and k = 1 gives 32767.
        if (k % 211 < 5)
            v = k % 2 ? top : -top - 1;
        codes.push_back(static_cast<std::int32_t>(v));
    }
    return codes;
}

// Runs the same arguments through both programs and compares the outcomes. Both runs use the same
// input and output paths, so the results of one must be collected before the other starts.
class Agreement : public testing::Test {
protected:
    Outcome Run(bool windows, const std::vector<std::string>& args)
    {
        std::error_code ignored;
        // Without this, a run that fails before writing would appear to have produced the previous
        // run's file. The error code overload keeps a missing file from throwing.
        fs::remove(out, ignored);
        std::vector<std::string> command;
        if (windows)
            command = {WINE_PREFIX, VANDEL_EXE};
        command.insert(command.end(), args.begin(), args.end());
        // The Windows run needs the prefix and the exe placed ahead of the arguments, while
        // RunVandel takes the arguments alone.
        const RunResult r = windows ? RunProgram(WINE_RUN, command) : RunVandel(command);
        Outcome o;
        o.exitCode = r.exitCode;
        o.out = windows ? WindowsText(r.out) : r.out;
        o.err = windows ? WindowsText(r.err) : r.err;
        o.written = fs::exists(out);
        if (o.written)
            o.file = ReadFile(out);
        return o;
    }

    // Linux runs first and serves as the expected side. The label lists the arguments in brackets,
    // so an empty one still shows as [].
    void ExpectSame(const std::vector<std::string>& args)
    {
        std::string label;
        for (const std::string& a : args)
            label += "[" + a + "] ";
        const Outcome onLinux = Run(false, args);
        const Outcome onWindows = Run(true, args);
        EXPECT_EQ(onWindows.exitCode, onLinux.exitCode) << label;
        EXPECT_EQ(onWindows.out, onLinux.out) << label;
        EXPECT_EQ(onWindows.err, onLinux.err) << label;
        EXPECT_EQ(onWindows.written, onLinux.written) << label;
        // Compared inside EXPECT_TRUE so that a failure prints the label and not the contents of
        // both files.
        EXPECT_TRUE(onWindows.file == onLinux.file) << label << ": the output files differ";
    }

    // Every level over a range of factors, mono and stereo.
    void Sweep(std::uint16_t bits)
    {
        // For one bit depth this makes 2 * 7 * 4 = 56 comparisons, each running both programs.
        for (std::uint16_t channels : {std::uint16_t{1}, std::uint16_t{2}}) {
            WaveFields wave;
            wave.bitsPerSample = bits;
            wave.channels = channels;
            // Scaled by the channel count, so mono and stereo both have 1500 frames.
            wave.samples = Signal(1500u * channels, bits);
            WriteFile(in, BuildWave(wave));
            for (const char* factor : {"0.2", "0.5", "0.944", "1.0", "1.3", "2.5", "5.0"})
                for (int level = 1; level <= 4; ++level)
                    ExpectSame({in, out, factor, "-lopt", std::to_string(level)});
        }
    }

    // Must stay above `in` and `out`, whose initialisers call dir.Path.
    TempDir dir;
    const std::string in = dir.Path("in.wav");
    const std::string out = dir.Path("out.wav");
};

TEST_F(Agreement, EightBits) { Sweep(8); }
TEST_F(Agreement, SixteenBits) { Sweep(16); }
TEST_F(Agreement, TwentyFourBits) { Sweep(24); }

TEST_F(Agreement, ShortOddAndTruncatedInputs)
{
    std::vector<Bytes> inputs;
    for (std::size_t frames : {0u, 1u, 2u, 3u, 5u}) {
        for (std::uint16_t channels : {std::uint16_t{1}, std::uint16_t{2}}) {
            WaveFields wave;
            wave.channels = channels;
            wave.samples = Signal(frames * channels, 16);
            inputs.push_back(BuildWave(wave));
        }
    }
    WaveFields stereo;
    stereo.channels = 2;
    stereo.bitsPerSample = 24;
    stereo.samples = Signal(401, 24);  // ends in the middle of a frame
    inputs.push_back(BuildWave(stereo));
    Bytes cut = BuildWave(stereo);
    cut.resize(cut.size() - 200);  // shorter than its RIFF size says
    inputs.push_back(cut);
    WaveFields longer;
    longer.samples = Signal(300, 16);
    longer.dataSize = 200;  // bytes after the announced end
    inputs.push_back(BuildWave(longer));
    longer.dataSize = 2000;  // announces more than there is
    inputs.push_back(BuildWave(longer));
    WaveFields extended;
    extended.bitsPerSample = 8;
    extended.fmtSize = 18;
    extended.riffId = "XXXX";
    extended.dataId = "LIST";
    extended.samples = Signal(300, 8);
    inputs.push_back(BuildWave(extended));
    WaveFields twelve;
    twelve.bitsPerSample = 12;
    twelve.channels = 2;
    twelve.samples = Signal(300, 8);
    inputs.push_back(BuildWave(twelve));
    const Bytes full = inputs.back();
    for (std::size_t length : {1u, 20u, 35u, 43u, 45u})
        inputs.emplace_back(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));

    for (const Bytes& input : inputs) {
        WriteFile(in, input);
        for (const char* factor : {"0.2", "1.0", "5.0"})
            for (int level = 1; level <= 4; ++level)
                ExpectSame({in, out, factor, "-lopt", std::to_string(level)});
    }
}

// Chunks after the samples, sizes that say "to the end" (0, and every size
// of 0x7F000000 or more that writers into a pipe leave), RF64 and BW64, RIFF
// sizes that disagree with the data chunk, mu-law and A-law.
TEST_F(Agreement, LayoutsSizesAndCompandedSamples)
{
    WaveFields stereo;
    stereo.channels = 2;
    stereo.samples = Signal(2 * 1200, 16);
    const Bytes samples = SampleBytes(stereo);
    const auto size = static_cast<std::uint32_t>(samples.size());
    const Bytes fmt = FmtFields(stereo);
    const Bytes info = {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 4, 0, 0, 0, 'a', 'b', 'c', 0};
    std::vector<Bytes> inputs = {
        BuildRiff({{"fmt ", fmt}, {"data", samples}, {"LIST", info}, {"smpl", Bytes(60, 7)}}),
        BuildRiff({{"fmt ", fmt}, {"data", samples}}, 36),
        BuildRiff({{"fmt ", fmt}, {"data", samples, size - 1000}}),
        BuildRiff({{"fmt ", fmt}, {"data", samples, size + 1000}}, 2000),
    };
    for (const auto& [riff, data] : {std::pair<std::uint32_t, std::uint32_t>{0xFFFFFFFF, 0xFFFFFFFF},
                                     {0x7FFFF024, 0x7FFFF000}, {36, 0}, {0x80000023, 0x7FFFFFFF},
                                     {0x7FFFFFF7, 0x7FFFFFBB}, {0x7FFF0024, 0x7FFF0000}, {0x7FFFFFF7, 0x7FFFFFD3},
                                     {0x80000024, 0x80000000}, {0x7F000024, 0x7F000000}})
        inputs.push_back(BuildRiff({{"fmt ", fmt}, {"LIST", info}, {"data", samples, data}}, riff));
    const Bytes plain = BuildRiff({{"fmt ", fmt}, {"data", samples}});
    inputs.push_back(Rf64Image(plain, "RF64", std::nullopt, {{"LIST", info}}));
    inputs.push_back(Rf64Image(plain, "BW64", 0x1FFFFFFFFu));
    WaveFields mono24;
    mono24.bitsPerSample = 24;
    mono24.samples = Signal(900, 24);
    inputs.push_back(BuildRiff({{"fmt ", FmtFields(mono24)}, {"data", SampleBytes(mono24), 0x7FFFEFFF}}, 0x7FFFF024));
    WaveFields stereo24;
    stereo24.channels = 2;
    stereo24.bitsPerSample = 24;
    stereo24.samples = Signal(2 * 700, 24);
    inputs.push_back(
        BuildRiff({{"fmt ", FmtFields(stereo24)}, {"data", SampleBytes(stereo24), 0x7FFFEFFC}}, 0x7FFFF024));
    for (const std::uint16_t tag : {std::uint16_t{7}, std::uint16_t{6}}) {
        WaveFields law;
        law.formatTag = tag;
        law.bitsPerSample = 8;
        law.channels = 2;
        for (std::size_t k = 0; k < 2 * 800; ++k)
            law.samples.push_back(static_cast<std::int32_t>(k * 37 % 256));
        inputs.push_back(BuildWave(law));
        law.dataSize = 0xFFFFFFFF;
        inputs.push_back(BuildWave(law));
    }
    for (const Bytes& input : inputs) {
        WriteFile(in, input);
        for (const char* factor : {"0.2", "0.7", "1.5", "5.0"})
            for (int level : {1, 4})
                ExpectSame({in, out, factor, "-lopt", std::to_string(level)});
    }
}

TEST_F(Agreement, EveryError)
{
    WaveFields wave;
    wave.samples = Signal(100, 16);
    WriteFile(in, BuildWave(wave));
    const std::string bits = dir.Path("bits.wav");
    const std::string channels = dir.Path("channels.wav");
    const std::string large = dir.Path("large.wav");
    wave.bitsPerSample = 32;
    WriteFile(bits, BuildWave(wave));
    wave.bitsPerSample = 16;
    wave.channels = 3;
    WriteFile(channels, BuildWave(wave));
    wave.channels = 1;
    wave.dataSize = 0x7EFFFFFE;  // the largest size that is a promise
    WriteFile(large, BuildWave(wave));
    const std::vector<std::string> cases[] = {
        {},
        {in},
        {in, out},
        {in, out, "1.5", "-x"},
        {in, out, "1.5", "-lopt"},
        {in, out, "1.5", "-lopt", "0"},
        {in, out, "1.5", "-lopt", "9", "-LOPT"},
        {in, out, "0.19999999"},
        {in, out, "5.000001"},
        {in, out, "abc"},
        {in, out, ""},
        {dir.Path("missing.wav"), out, "1.5"},
        {in, dir.Path("no/such/dir.wav"), "1.5"},
        {dir.Path(""), out, "1.5"},
        {in, in, "1.5"},
        {bits, out, "1.5"},
        {channels, out, "1.5"},
        {large, out, "5.0"},
    };
    for (const std::vector<std::string>& args : cases)
        ExpectSame(args);
}

}  // namespace
