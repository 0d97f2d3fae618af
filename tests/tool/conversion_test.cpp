// Whole-program tests of conversions: the samples, the output header, the
// progress lines and the padding, and the output read back by sox.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "reference_resampler.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

// One run with its output taken apart. A progress entry is a line without its newline, such as "
// 1".
struct Converted {
    RunResult run;
    Bytes file;
    std::vector<std::int32_t> codes;  // the output's samples, interleaved
    std::vector<std::string> progress;
};

class Conversion : public testing::Test {
protected:
    // Converts and checks what holds for each successful run: the echo lines first, exit code 0,
    // nothing on standard error. Tests then look only at the samples, the header and the progress.
    Converted Convert(const WaveFields& wave, const std::string& factor, int level)
    {
        WriteFile(in, BuildWave(wave));
        Converted c;
        c.run = RunVandel({in, out, factor, "-lopt", std::to_string(level)});
        c.file = ReadFile(out);
        // The division gives whole bytes per sample, so 12 bits are read as one byte and 20 bits
        // as two.
        c.codes = SampleCodes(c.file, 44, wave.bitsPerSample / 8);
        const std::string echo = "input file " + in + "\noutput file " + out + "\n";
        EXPECT_EQ(c.run.out.rfind(echo, 0), 0u) << c.run.out;
        std::size_t at = echo.size();
        while (at < c.run.out.size()) {
            const std::size_t end = c.run.out.find('\n', at);
            c.progress.push_back(c.run.out.substr(at, end - at));
            at = end + 1;
        }
        EXPECT_EQ(c.run.exitCode, 0);
        EXPECT_EQ(c.run.err, "");
        return c;
    }

    TempDir dir;
    const std::string in = dir.Path("in.wav");
    const std::string out = dir.Path("out.wav");
};

// Cuts at the end of a shorter list, so that missing output shows up as a failed comparison and
// not as a read past the end.
std::vector<std::int32_t> First(const std::vector<std::int32_t>& codes, std::size_t n)
{
    return std::vector<std::int32_t>(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(std::min(n, codes.size())));
}

// The output ends 36 bytes before the scaled input does. Trailing zeros take that loss: 4 samples
// and 16 zeros at factor 2 make 80 bytes, and the remaining 44 hold 22 samples, enough for the 12
// compared.
std::vector<std::int32_t> WithSilence(std::vector<std::int32_t> samples, std::size_t silence)
{
    samples.insert(samples.end(), silence, 0);
    return samples;
}

TEST_F(Conversion, LevelsOneToFourAtHalfStep)
{
    // Even entries are input samples, odd ones lie halfway to the next. After 2000, level 1
    // continues the line from the sample before: 2000 + (2000 - 1000) / 2 = 2500. Level 2 weighs
    // three samples by -1/8, 3/4 and 3/8: -125 + 1500 - 1125 = 250. Level 3 takes in a fourth and
    // reaches -875, written as -874.
    const std::vector<std::vector<std::int32_t>> expected = {
        {1000, 1500, 2000, 2500, -2999, -5499, 4000, 7500, 0, -1999, 0, 0},
        {1000, 1500, 2000, 250, -2999, -999, 4000, 3375, 0, -499, 0, 0},
        {1000, 1875, 2000, -874, -2999, 438, 4000, 2438, 0, -249, 0, 0},
        {1000, 2438, 2000, -1835, -2999, 1328, 4000, 1992, 0, -155, 0, 0},
    };
    WaveFields wave;
    wave.samples = WithSilence({1000, 2000, -3000, 4000}, 16);
    for (int level = 1; level <= 4; ++level) {
        const Converted c = Convert(wave, "2", level);
        EXPECT_EQ(First(c.codes, 12), expected[static_cast<std::size_t>(level - 1)]) << "level " << level;
    }
}

TEST_F(Conversion, TwoChannelsAreInterpolatedEachOnItsOwn)
{
    WaveFields wave;
    wave.channels = 2;
    const std::vector<std::int32_t> left = {1000, 2000, -3000, 4000}, right = {-100, 300, 500, 700};
    for (std::size_t k = 0; k < 4; ++k) {
        wave.samples.push_back(left[k]);
        wave.samples.push_back(right[k]);
    }
    wave.samples = WithSilence(wave.samples, 32);
    const Converted c = Convert(wave, "2", 2);
    // Left and right alternate. The first halfway value on the right is 3/4 * -100 + 3/8 * 300 =
    // 37.5, written as 38; a left sample mixed in would change it.
    EXPECT_EQ(First(c.codes, 16), (std::vector<std::int32_t>{1000, -99, 1500, 38, 2000, 300, 250, 425, -2999, 500,
                                                           -999, 600, 4000, 700, 3375, 463}));
}

// The expected values fit adding 0.5 and then cutting towards zero: -2 becomes -1.5 and then -1,
// while 5 becomes 5.5 and then 5. At step 1 each position falls on an input sample, so the level
// makes no difference.
TEST_F(Conversion, StepOneKeepsSamplesAndRaisesNegativeOnes)
{
    WaveFields wave;
    wave.samples = WithSilence({0, 5, -2, -1, 32767, -32768, -32767, 12345, -12345}, 40);
    for (int level = 1; level <= 4; ++level) {
        const Converted c = Convert(wave, "1.0", level);
        EXPECT_EQ(First(c.codes, 9), (std::vector<std::int32_t>{0, 5, -1, 0, 32767, -32767, -32766, 12345, -12344}))
            << "level " << level;
    }
}

TEST_F(Conversion, OvershootIsClampedAtSixteenBits)
{
    WaveFields wave;
    wave.samples = WithSilence({32767, 32767, 32767, 0}, 30);
    const Converted c = Convert(wave, "2", 2);
    // The second value would be 9/8 * 32767, about 36863, and is held at 32767. The drop to 0 then
    // gives 5/8 * 32767 = 20479, and the overshoot below zero -1/8 * 32767, written as -4095.
    EXPECT_EQ(First(c.codes, 8), (std::vector<std::int32_t>{32767, 32767, 32767, 32767, 32767, 20479, 0, -4095}));
}

TEST_F(Conversion, EightBitSamples)
{
    WaveFields wave;
    wave.bitsPerSample = 8;
    wave.samples = WithSilence({127, 127, 127, 0, -128, -1}, 40);
    const Converted half = Convert(wave, "2", 2);
    // Eight-bit samples are stored with 128 added, so 128 is silence. 207 is 79, from 5/8 * 127,
    // and 65 is -63. The lowest input, -128, is raised to -127 and stored as 1.
    EXPECT_EQ(Bytes(half.file.begin() + 44, half.file.begin() + 56),
              (Bytes{255, 255, 255, 255, 255, 207, 128, 65, 1, 33, 128, 143}));
    wave.samples = WithSilence({-128, -1, 0, 1, 127}, 40);
    const Converted one = Convert(wave, "1.0", 3);
    EXPECT_EQ(Bytes(one.file.begin() + 44, one.file.begin() + 49), (Bytes{1, 128, 128, 129, 255}));
}

TEST_F(Conversion, TwentyFourBitSamples)
{
    WaveFields wave;
    wave.bitsPerSample = 24;
    wave.samples = WithSilence({-8388608, -1, 1, 8388607, 65536, -65536, 1193046}, 20);
    const Bytes input = BuildWave(wave);
    // Checks the test's own input first: three bytes per sample, lowest byte first, in two's
    // complement.
    EXPECT_EQ(Bytes(input.begin() + 44, input.begin() + 50), (Bytes{0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF}));
    const Converted c = Convert(wave, "1.0", 2);
    // Small values follow the same rounding as at 16 bits, so -1 becomes 0. The two extremes come
    // back short of the full range: 8388607 as 8388591 and -8388608 as -8388590.
    EXPECT_EQ(First(c.codes, 7), (std::vector<std::int32_t>{-8388590, 0, 1, 8388591, 65536, -65535, 1193046}));
}

TEST_F(Conversion, DepthsBetweenTheRowsStayInTheirContainer)
{
    // 12 bits in one byte, 20 bits in two: the overshoot at position 0.5 is
    // limited to the container's range instead of wrapping.
    WaveFields twelve;
    twelve.bitsPerSample = 12;
    twelve.samples = WithSilence({127, 127, 127, 0, -128, -128, -128, 0}, 40);
    // The lower limit applies to the rounded result: between two samples of -128 the curve reaches
    // -144 and is held at -128, while the sample -128 itself is raised to -127.
    EXPECT_EQ(First(Convert(twelve, "2", 2).codes, 14),
              (std::vector<std::int32_t>{127, 127, 127, 127, 127, 79, 0, -63, -127, -128, -127, -127, -127, -79}));
    WaveFields twenty;
    twenty.bitsPerSample = 20;
    twenty.samples = WithSilence({32767, 32767, 32767, 0, -32768, -32768, -32768, 0}, 40);
    EXPECT_EQ(First(Convert(twenty, "2", 2).codes, 14),
              (std::vector<std::int32_t>{32767, 32767, 32767, 32767, 32767, 20479, 0, -16383, -32767, -32768, -32767,
                                         -32767, -32767, -20479}));
}

TEST_F(Conversion, HeaderCopiesTheInputsFields)
{
    WaveFields wave;
    wave.channels = 2;
    wave.sampleRate = 22050;
    wave.formatTag = 7;   // not PCM: treated as PCM all the same
    wave.fmtSize = 18;    // the extension is dropped
    wave.riffId = "XYZW";
    wave.dataId = "LIST"; // whatever follows the fmt chunk is taken as data
    wave.dataSize = 3;    // disagrees with riffSize, which rules
    wave.samples.assign(2 * 2500, 77);
    const Bytes input = BuildWave(wave);
    const Converted c = Convert(wave, "1.3", 2);
    // 2500 frames at 1.3 make 3250 at most. The expected size is 3249 frames of 4 bytes, 12996,
    // less 36.
    ASSERT_EQ(c.file.size(), 44u + 12960u);
    EXPECT_EQ(Bytes(c.file.begin(), c.file.begin() + 4), Bytes(input.begin(), input.begin() + 4));
    // The RIFF size is the data length plus the 36 header bytes that follow this field: 12960 +
    // 36.
    EXPECT_EQ(Field32(c.file, 4), 12996u);
    EXPECT_EQ(Bytes(c.file.begin() + 8, c.file.begin() + 16), Bytes(input.begin() + 8, input.begin() + 16));
    // The input says 18, but the extension is not written, so the size has to shrink with it or a
    // reader would look for the data in the wrong place.
    EXPECT_EQ(Field32(c.file, 16), 16u);
    EXPECT_EQ(Bytes(c.file.begin() + 20, c.file.begin() + 36), Bytes(input.begin() + 20, input.begin() + 36));
    EXPECT_EQ(Bytes(c.file.begin() + 36, c.file.begin() + 40), (Bytes{'L', 'I', 'S', 'T'}));
    EXPECT_EQ(Field32(c.file, 40), 12960u);

    // A fmt size of 16 or less is written back as it was.
    for (std::uint32_t fmtSize : {14u, 16u}) {
        wave.fmtSize = fmtSize;
        EXPECT_EQ(Field32(Convert(wave, "1.3", 2).file, 16), fmtSize);
    }
}

TEST_F(Conversion, EmptyOutputIsTheHeaderAlone)
{
    // Data chunks of up to 37 bytes, and without a data chunk RIFF sizes up
    // to 73: nothing beyond the 36 bytes taken off.
    for (std::uint32_t size : {2u, 36u, 37u}) {
        for (bool chunk : {true, false}) {
            WaveFields wave;
            wave.dataSize = size;
            if (!chunk) {
                wave.dataId = "LIST";
                // Without a data chunk the length comes from the RIFF size less 36, so this
                // announces the same number of data bytes as the other branch.
                wave.riffSize = 36 + size;
            }
            // The file holds more samples than the header announces; the announced length is what
            // limits the output.
            wave.samples.assign(100, 5000);
            const Converted c = Convert(wave, "1.0", 2);
            ASSERT_EQ(c.file.size(), 44u) << size;
            EXPECT_EQ(Field32(c.file, 4), 36u);
            EXPECT_EQ(Field32(c.file, 40), 0u);
            EXPECT_TRUE(c.progress.empty()) << size;
        }
    }
}

// Both ends are included. The lines have the form of the progress entries: a leading space and no
// newline.
std::vector<std::string> Counts(int from, int to)
{
    std::vector<std::string> lines;
    for (int n = from; n <= to; ++n)
        lines.push_back(" " + std::to_string(n));
    return lines;
}

TEST_F(Conversion, ProgressStaysBelowOneHundred)
{
    // The counts fit one line per frames / 100 + 1 input frames, in whole numbers. For 1000 frames
    // that is every 11th, and the 982 frames that fit the output hold 89 of them; for 10000 it is
    // every 101st, and 9982 frames hold 98.
    const std::pair<std::size_t, int> cases[] = {{1000, 89}, {10000, 98}, {1000000, 99}};
    for (const auto& [frames, last] : cases) {
        WaveFields wave;
        wave.samples.assign(frames, 0);
        const Converted c = Convert(wave, "1.0", 2);
        EXPECT_EQ(c.progress, Counts(1, last)) << frames;
    }
}

TEST_F(Conversion, LongInputStopsWhenTheOutputIsFull)
{
    WaveFields wave;
    for (int k = 0; k < 44100; ++k)
        wave.samples.push_back((k * 37) % 20000 - 10000);
    const Converted c = Convert(wave, "1.0", 2);
    EXPECT_EQ(c.progress, Counts(1, 99));
    // 44100 samples are 88200 bytes, less 36 is 88164, or 44082 samples.
    ASSERT_EQ(c.file.size(), 44u + 88164u);
    ASSERT_EQ(c.codes.size(), 44082u);
    // No padding: the last output sample is input frame 44081.
    const std::int32_t lastInput = wave.samples[44081];
    // Negative samples come out one higher, as in the step 1 test, so the expected value depends
    // on the sign.
    EXPECT_EQ(c.codes.back(), lastInput < 0 ? lastInput + 1 : lastInput);
}

TEST_F(Conversion, ShortInputProgressesEveryFrame)
{
    WaveFields wave;
    wave.samples.assign(48, 300);
    const Converted c = Convert(wave, "2", 2);
    // With 48 frames the interval is a single frame. The output is full after 78 samples at half
    // steps, which ends at position 38.5 of the input, so the count stops at 38.
    EXPECT_EQ(c.progress, Counts(1, 38));
    EXPECT_EQ(c.file.size(), 44u + 156u);
    EXPECT_EQ(c.codes.back(), 300);  // stopped full, not padded
}

TEST_F(Conversion, FileShorterThanAnnouncedIsPadded)
{
    for (int depth : {16, 8}) {
        const auto bits = static_cast<std::uint16_t>(depth);
        WaveFields wave;
        wave.bitsPerSample = bits;
        const std::uint32_t bytes = bits / 8u;
        // The header announces 2000 samples and the file holds 1500. Both the output length and
        // the progress interval follow the announced number: a line every 21 frames gives 71 lines
        // in 1499 frames.
        wave.dataSize = 2000 * bytes;
        wave.samples.assign(1500, 100);
        const Converted c = Convert(wave, "1.0", 2);
        EXPECT_EQ(c.progress, Counts(1, 71)) << bits;
        ASSERT_EQ(c.file.size(), 44 + 2000 * bytes - 36) << bits;
        // The 1500 stored samples yield 1499 output samples; from there to the end the file is
        // padding.
        const std::size_t written = 1499 * bytes;
        // Silence is 128 in unsigned 8-bit data and 0 in signed 16-bit data.
        const std::uint8_t zero = bits == 8 ? 128 : 0;
        EXPECT_EQ(Bytes(c.file.begin() + 44 + static_cast<std::ptrdiff_t>(written), c.file.end()),
                  Bytes(c.file.size() - 44 - written, zero))
            << bits;
        EXPECT_EQ(c.codes[1498], 100);
    }
}

TEST_F(Conversion, TwoChannelsEndingMidFrame)
{
    // The last frame has its left sample only: it yields no output frame.
    WaveFields wave;
    wave.channels = 2;
    wave.samples.assign(2 * 100 + 1, 1000);
    // A value found nowhere else in the input marks the incomplete frame, so its use can be seen
    // in the output.
    wave.samples.back() = -20000;
    const Converted c = Convert(wave, "0.5", 1);
    const Bytes input = BuildWave(wave);
    EXPECT_EQ(c.file, ReferenceResample(input, StepForFactor("0.5"), 1).output);
    // Written at its own position, the marker would appear as -19999 after rounding; the unrounded
    // value is counted too.
    EXPECT_EQ(std::count(c.codes.begin(), c.codes.end(), -19999) + std::count(c.codes.begin(), c.codes.end(), -20000), 0);
}

#ifndef _WIN32  // sox reads the output back on Linux only
TEST_F(Conversion, SoxReadsTheOutput)
{
    struct SoxCase {
        std::uint16_t channels, bits;
        const char* factor;
    };
    for (const SoxCase& s : {SoxCase{2, 16, "1.5"}, SoxCase{1, 8, "0.667"}, SoxCase{2, 24, "2.5"}}) {
        WaveFields wave;
        wave.channels = s.channels;
        wave.bitsPerSample = s.bits;
        wave.sampleRate = 32000;
        // The values run from -50 to 49, which fits even the 8-bit case without clamping.
        for (int k = 0; k < 32000 * s.channels; ++k)
            wave.samples.push_back((k * 7919) % 100 - 50);
        const Converted c = Convert(wave, s.factor, 2);
        // Bytes per frame: 4, 1 and 6 for the three cases. The product is formed before the
        // division.
        const std::uint32_t frameBytes = s.channels * s.bits / 8u;
        const std::uint32_t dataLength = Field32(c.file, 40);
        EXPECT_EQ(CommandOutput("soxi -r '" + out + "'"), "32000\n");
        EXPECT_EQ(CommandOutput("soxi -c '" + out + "'"), std::to_string(s.channels) + "\n");
        EXPECT_EQ(CommandOutput("soxi -b '" + out + "'"), std::to_string(s.bits) + "\n");
        // This option prints samples per channel, so the data length is divided by the size of a
        // whole frame.
        EXPECT_EQ(CommandOutput("soxi -s '" + out + "'"), std::to_string(dataLength / frameBytes) + "\n");
        // The announced length: whole frames of the scaled input, less 36 bytes.
        const auto scaled = static_cast<std::uint32_t>(32000.0 * frameBytes / StepForFactor(s.factor));
        // The length is cut to whole frames before 36 is taken off. As 36 is a multiple of 4, 1
        // and 6, the result is still a whole number of frames.
        EXPECT_EQ(dataLength, scaled - scaled % frameBytes - 36);
    }
}
#endif

}  // namespace
