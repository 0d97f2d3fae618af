// The mu-law and A-law coder, and whole-program conversions of companded
// files: decoded, resampled as 16-bit values, encoded again.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/companding.h"
#include "program_run.h"
#include "reference_resampler.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

const char* Name(Law law) { return law == Law::MuLaw ? "mu-law" : "A-law"; }

TEST(Companding, FixedPointsOfTheCoder)
{
    struct Decoded {
        Law law;
        std::uint8_t byte;
        std::int16_t value;
    };
    // In both laws a byte with its top bit set stands for the positive side. Mu-law has two bytes
    // for 0, 0xFF and 0x7F. A-law has none: its smallest values are 8 and -8.
    const Decoded decoded[] = {
        {Law::MuLaw, 0x00, -32124}, {Law::MuLaw, 0x80, 32124}, {Law::MuLaw, 0xFF, 0}, {Law::MuLaw, 0x7F, 0},
        {Law::MuLaw, 0x7E, -8},     {Law::MuLaw, 0xFE, 8},     {Law::ALaw, 0xD5, 8},  {Law::ALaw, 0x55, -8},
        {Law::ALaw, 0xAA, 32256},   {Law::ALaw, 0x2A, -32256}, {Law::ALaw, 0xD4, 24},
    };
    for (const Decoded& d : decoded)
        EXPECT_EQ(Decode(d.law, d.byte), d.value) << Name(d.law) << " byte " << int{d.byte};

    struct Encoded {
        Law law;
        std::int16_t value;
        std::uint8_t byte;
    };
    // Values beyond the largest code take that code: 32200 and 32767 both give 0x80 in mu-law.
    // -32768 has no positive counterpart in 16 bits, so it tests the negation. In mu-law -1 gives
    // 0x7E, which decodes to -8, and not the minus zero 0x7F.
    const Encoded encoded[] = {
        {Law::MuLaw, 0, 0xFF},      {Law::ALaw, 0, 0xD5},       {Law::MuLaw, 32767, 0x80}, {Law::MuLaw, -32768, 0x00},
        {Law::ALaw, 32767, 0xAA},   {Law::ALaw, -32768, 0x2A},  {Law::MuLaw, -1, 0x7E},    {Law::ALaw, -1, 0x55},
        {Law::MuLaw, 32124, 0x80},  {Law::MuLaw, 32200, 0x80},  {Law::ALaw, 7, 0xD5},      {Law::ALaw, 8, 0xD5},
    };
    for (const Encoded& e : encoded)
        EXPECT_EQ(Encode(e.law, e.value), e.byte) << Name(e.law) << " value " << e.value;
    // The padding of short files uses this byte, so it has to be the code that a sample of 0 would
    // get.
    EXPECT_EQ(ZeroByte(Law::MuLaw), Encode(Law::MuLaw, 0));
    EXPECT_EQ(ZeroByte(Law::ALaw), Encode(Law::ALaw, 0));
}

// Every byte comes back through decode and encode, but mu-law's minus zero.
TEST(Companding, EveryByteRoundTrips)
{
    for (const Law law : {Law::MuLaw, Law::ALaw}) {
        // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would
        // not end.
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            // 0x7F decodes to 0, and 0 encodes to 0xFF, so the sign of minus zero is lost. A-law
            // needs no exception, as each of its bytes has a value of its own.
            const std::uint8_t expected = law == Law::MuLaw && byte == 0x7F ? 0xFF : byte;
            EXPECT_EQ(Encode(law, Decode(law, byte)), expected) << Name(law) << " byte " << b;
        }
    }
}

class CompandedConversion : public testing::Test {
protected:
    // Writes the input, runs the program and reads the result back. The same two paths serve each
    // call, so the bytes are returned by value and stay valid after the next conversion.
    Bytes Convert(const WaveFields& wave, const std::string& factor, int level)
    {
        WriteFile(in, BuildWave(wave));
        const RunResult run = RunVandel({in, out, factor, "-lopt", std::to_string(level)});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.err, "");
        return ReadFile(out);
    }

    // Declared before the two paths, since members are initialised in this order and both paths
    // are built from it.
    TempDir dir;
    const std::string in = dir.Path("in.wav");
    const std::string out = dir.Path("out.wav");
};

// The samples are the code bytes as they stand in the file, 0 to 255, and not linear values.
WaveFields Companded(Law law, std::uint16_t channels, std::vector<std::int32_t> bytes)
{
    WaveFields wave;
    // 7 and 6 are the standard WAVE format tags for mu-law and A-law.
    wave.formatTag = law == Law::MuLaw ? 7 : 6;
    wave.bitsPerSample = 8;
    wave.channels = channels;
    wave.sampleRate = 8000;
    wave.samples = std::move(bytes);
    return wave;
}

// At step 1 every output sample is its input sample: every byte comes back
// (mu-law's minus zero as plus zero), which codes read as linear would not.
TEST_F(CompandedConversion, StepOneGivesEveryByteBack)
{
    for (const Law law : {Law::MuLaw, Law::ALaw}) {
        SCOPED_TRACE(Name(law));
        std::vector<std::int32_t> bytes;
        for (int b = 0; b < 256; ++b)
            bytes.push_back(b);
        // The output is 36 bytes shorter than the scaled input. The 40 extra bytes take that loss,
        // so the 256 tested ones all come through: 296 - 36 leaves 260.
        bytes.resize(256 + 40, ZeroByte(law));
        const Bytes output = Convert(Companded(law, 1, bytes), "1.0", 2);
        ASSERT_EQ(output.size(), 44u + 296u - 36u);
        for (int b = 0; b < 256; ++b) {
            const std::uint8_t expected = law == Law::MuLaw && b == 0x7F ? 0xFF : static_cast<std::uint8_t>(b);
            EXPECT_EQ(output[44 + static_cast<std::size_t>(b)], expected) << "byte " << b;
        }
    }
}

// A sine in each law, mono and stereo, at every level: the output equals the
// reference resampler's on the decoded values, encoded; the header keeps the
// tag and 8 bits; a file shorter than its data chunk is padded with the
// law's zero level.
TEST_F(CompandedConversion, AsTheReferenceOnDecodedValues)
{
    for (const Law law : {Law::MuLaw, Law::ALaw}) {
        for (const std::uint16_t channels : {std::uint16_t{1}, std::uint16_t{2}}) {
            std::vector<std::int32_t> bytes;
            // The samples are interleaved, so in stereo the two channels take alternate points of
            // one sine. The amplitude of 30000 stays below the largest value of either law.
            for (int k = 0; k < 3000 * channels; ++k)
                bytes.push_back(Encode(law, static_cast<std::int16_t>(std::lround(30000.0 * std::sin(0.01 * k)))));
            WaveFields wave = Companded(law, channels, bytes);
            for (const char* factor : {"0.7", "1.5"}) {
                for (int level = 1; level <= 4; ++level) {
                    SCOPED_TRACE(std::string(Name(law)) + ", " + std::to_string(channels) + " ch, factor " + factor +
                                 ", level " + std::to_string(level));
                    const Bytes output = Convert(wave, factor, level);
                    // Compared as a bool, so that a mismatch does not print long byte lists.
                    EXPECT_TRUE(output == ReferenceResample(BuildWave(wave), StepForFactor(factor), level).output);
                    ASSERT_GE(output.size(), 44u);
                    EXPECT_EQ(Field16(output, 20), wave.formatTag);
                    EXPECT_EQ(Field16(output, 34), 8u);
                }
            }
            // Changed only after the loop, because the conversions there use the same wave with
            // its true length.
            wave.dataSize = static_cast<std::uint32_t>(bytes.size()) + 1000;
            const Bytes padded = Convert(wave, "1.0", 2);
            EXPECT_TRUE(padded == ReferenceResample(BuildWave(wave), 1.0, 2).output);
            // At step 1 the output is 1000 - 36 = 964 bytes longer than the stored samples, so the
            // last 900 bytes are padding for certain, whatever happens at the seam.
            EXPECT_EQ(Bytes(padded.end() - 900, padded.end()), Bytes(900, ZeroByte(law)));
        }
    }
}

}  // namespace
