/*
 * Checks how output sizes are computed from a header, how a header is read from a file and how the
 * new one is written. The size tests build a WaveHeader in memory and compare with literal results
 * worked out by hand. The reading tests send a byte image through a real file with ReadImage,
 * which returns the parsed header and, on request, the bytes after it. The writing test reads a
 * header that way, writes it to a second scratch file and compares the bytes at their fixed
 * offsets.
 */
#include "wave_header.h"

#include <cstdio>
#include <stdexcept>

#include <gtest/gtest.h>

#include "reference_resampler.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

// Sets just the fields the size tests vary; the others keep the defaults of WaveHeader.
WaveHeader Header(std::uint16_t channels, std::uint16_t bits, std::uint32_t riffSize)
{
    WaveHeader h;
    h.channels = channels;
    h.bitsPerSample = bits;
    h.riffSize = riffSize;
    return h;
}

// The factor is kept as text so that the step passes through StepForFactor, with its narrowing to
// float, and is not a double typed in directly.
struct SizeCase {
    std::uint16_t channels, bits;
    std::uint32_t riffSize;
    const char* factor;
    std::uint32_t outputRiffSize, outputDataLength;
};

TEST(ComputeWaveSizes, FollowsTheRiffSizeAndTheStep)
{
    // First row: 88236 - 36 is 88200, halved to 44100, and another 36 off leaves 44064. Fourth
    // row: about 944000 bytes cut to whole 6-byte frames give 943998, less 36 is 943962.
    const SizeCase cases[] = {
        {1, 16, 88236, "0.5", 44100, 44064},
        {2, 16, 10036, "1.3", 12996, 12960},      // 12999.9995 truncates to 12999
        {2, 16, 10036, "1.059", 10588, 10552},
        {2, 24, 1000036, "0.944", 943998, 943962},
        {1, 12, 1036, "1.0", 1000, 964},          // 12 bits: one byte per sample
        {2, 20, 1036, "1.0", 1000, 964},
        // Nothing beyond the 36 bytes taken off: header only.
        {1, 16, 20, "1.0", 36, 0},                // riffSize below 36
        {1, 16, 36, "1.0", 36, 0},
        {1, 16, 72, "1.0", 36, 0},                // scaled length exactly 36
        {2, 24, 77, "1.0", 36, 0},                // 41 bytes: 36 in whole frames
        {1, 16, 74, "1.0", 38, 2},
    };
    for (const SizeCase& c : cases) {
        const double step = StepForFactor(c.factor);
        const std::optional<WaveSizes> s = ComputeWaveSizes(Header(c.channels, c.bits, c.riffSize), step);
        // Has to stop the test here, because the lines below dereference the optional.
        ASSERT_TRUE(s) << c.riffSize << ' ' << c.factor;
        EXPECT_EQ(s->outputRiffSize, c.outputRiffSize) << c.riffSize << ' ' << c.factor;
        EXPECT_EQ(s->outputDataLength, c.outputDataLength) << c.riffSize << ' ' << c.factor;
        EXPECT_EQ(s->inputDataLength, c.riffSize < 36 ? 0u : c.riffSize - 36);
        // The integer division matters: 20 bits count as 2 bytes, so a stereo frame is 4 bytes.
        EXPECT_EQ(s->frameBytes, c.channels * (c.bits / 8u));
    }
}

TEST(ComputeWaveSizes, RefusesOutputBeyondThirtyTwoBits)
{
    const std::uint32_t maxRiff = 0xFFFFFFFF;
    // The data length is 4294967259, which fits at step 1. Divided by 0.99 it is about 4338350767,
    // beyond 2^32 = 4294967296.
    EXPECT_TRUE(ComputeWaveSizes(Header(1, 8, maxRiff), 1.0));
    EXPECT_FALSE(ComputeWaveSizes(Header(1, 8, maxRiff), 0.99));
    EXPECT_FALSE(ComputeWaveSizes(Header(2, 16, maxRiff), StepForFactor("5.0")));
    // 0x80000012 - 36 is 2147483630, and dividing by 0.5 doubles it to 4294967260, a multiple of
    // the 4-byte frame, so nothing is rounded off.
    const std::optional<WaveSizes> largest = ComputeWaveSizes(Header(2, 16, 0x80000012), 0.5);
    ASSERT_TRUE(largest);  // quotient 2^32 - 36, just below the limit
    EXPECT_EQ(largest->outputRiffSize, 0xFFFFFFDCu);
    EXPECT_FALSE(ComputeWaveSizes(Header(2, 16, 0x80000024), 0.5));  // quotient exactly 2^32
}

TEST(ComputeWaveSizes, CountsTheDataFromWhereTheSamplesStart)
{
    struct OffsetCase {
        std::uint32_t riffSize, dataOffset, inputDataLength;
    };
    // The 8 stands for the RIFF id and size, which riffSize does not count. With samples at offset
    // 44 the formula becomes riffSize - 36, the value expected in the tests that pass no offset. A
    // difference below zero must come out as 0, not wrap.
    const OffsetCase cases[] = {
        {1000, 80, 928},                 // riffSize + 8 - dataOffset
        {72, 80, 0},                     // the samples start at the RIFF chunk's end
        {60, 80, 0},                     // and beyond it
        {0xFFFFFFFF, 106, 0xFFFFFF9D},   // riffSize + 8 does not fit 32 bits
    };
    for (const OffsetCase& c : cases) {
        const std::optional<WaveSizes> s = ComputeWaveSizes(Header(1, 8, c.riffSize), 1.0, c.dataOffset);
        ASSERT_TRUE(s) << c.riffSize;
        EXPECT_EQ(s->inputDataLength, c.inputDataLength) << c.riffSize << ' ' << c.dataOffset;
    }
}

// ReadWaveHeader over a file holding `image`.
// A file for reading and writing in a directory of its own. Not tmpfile():
// the Windows C library names those files so that test programs running in
// parallel can take the same name, and then it has no file to give.
class ScratchFile {
public:
    ScratchFile() : file_(std::fopen(dir_.Path("scratch").c_str(), "w+b"))
    {
        if (!file_)
            throw std::runtime_error("no scratch file");
    }
    ~ScratchFile() { std::fclose(file_); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::FILE* get() const { return file_; }

private:
    // The order of these members matters: the directory must exist before the constructor opens a
    // file in it. On the way out the destructor body closes the file before dir_ removes the
    // directory, which on Windows could not delete an open file.
    TempDir dir_;
    std::FILE* file_;
};

// Writes the image to a scratch file and parses it from the start. The bytes after the header are
// collected in `rest` when the caller wants them.
WaveHeader ReadImage(const Bytes& image, Bytes* rest = nullptr)
{
    const ScratchFile scratch;
    std::FILE* file = scratch.get();
    // An empty vector may give a null pointer, which must not reach fwrite.
    if (!image.empty())
        std::fwrite(image.data(), 1, image.size(), file);
    // Besides going back to the start, this is the positioning call C requires between writing and
    // reading on one stream.
    std::rewind(file);
    const WaveInput read = ReadWaveHeader(file);
    const WaveHeader h = read.header;
    // Parsing may have taken bytes beyond the header from the stream. Those come first, then what
    // the stream still holds; either part alone could miss samples.
    if (rest) {
        *rest = read.readAhead;
        // An int, so that a 0xFF byte stays distinct from EOF.
        int c = 0;
        while ((c = std::fgetc(file)) != EOF)
            rest->push_back(static_cast<std::uint8_t>(c));
    }
    return h;
}

TEST(ReadWaveHeader, ReadsTheFieldsInFileOrder)
{
    // Ids, format tag and data size are deliberately unusual, which shows that the reader keeps
    // what it finds. The riffSize of 42 is 36 plus two 3-byte samples, and the byte rate is 48000
    // * 6 = 288000.
    WaveFields wave;
    wave.channels = 2;
    wave.bitsPerSample = 24;
    wave.sampleRate = 48000;
    wave.formatTag = 3;
    wave.riffId = "RIFX";
    wave.dataId = "LIST";
    wave.dataSize = 7;
    wave.samples = {1, 2};
    Bytes rest;
    const WaveHeader h = ReadImage(BuildWave(wave), &rest);
    EXPECT_EQ(std::string(h.riffId.begin(), h.riffId.end()), "RIFX");
    EXPECT_EQ(h.riffSize, 42u);
    EXPECT_EQ(std::string(h.waveId.begin(), h.waveId.end()), "WAVE");
    EXPECT_EQ(std::string(h.fmtId.begin(), h.fmtId.end()), "fmt ");
    EXPECT_EQ(h.fmtSize, 16u);
    EXPECT_EQ(h.formatTag, 3);
    EXPECT_EQ(h.channels, 2);
    EXPECT_EQ(h.sampleRate, 48000u);
    EXPECT_EQ(h.byteRate, 288000u);
    EXPECT_EQ(h.blockAlign, 6);
    EXPECT_EQ(h.bitsPerSample, 24);
    EXPECT_EQ(std::string(h.dataId.begin(), h.dataId.end()), "LIST");
    EXPECT_EQ(h.dataSize, 7u);
    EXPECT_EQ(rest, (Bytes{1, 0, 0, 2, 0, 0}));
}

TEST(ReadWaveHeader, SkipsAnExtensionOfAnyLength)
{
    // Extensions of 2, 4096, 4097 and 10000 bytes. Finding the data id and then the exact samples
    // shows that the skip ended on the right byte.
    for (std::uint32_t fmtSize : {18u, 4112u, 4113u, 16u + 10000u}) {
        WaveFields wave;
        wave.fmtSize = fmtSize;
        wave.samples = {-5, 6};
        Bytes rest;
        const WaveHeader h = ReadImage(BuildWave(wave), &rest);
        EXPECT_EQ(h.fmtSize, 16u) << fmtSize;
        EXPECT_EQ(std::string(h.dataId.begin(), h.dataId.end()), "data") << fmtSize;
        EXPECT_EQ(rest, (Bytes{0xFB, 0xFF, 6, 0})) << fmtSize;
    }
    WaveFields small;
    small.fmtSize = 14;  // below 16: kept, and sixteen bytes of fields read all the same
    EXPECT_EQ(ReadImage(BuildWave(small)).fmtSize, 14u);
}

TEST(ReadWaveHeader, KeepsWhatAShortFileHolds)
{
    WaveFields wave;
    // The two bytes differ and lie at offsets 34 and 35, so cutting the file to 35 bytes leaves
    // 0x10 and cutting it to 34 leaves 0.
    wave.bitsPerSample = 0x0110;
    const Bytes full = BuildWave(wave);
    EXPECT_EQ(ReadImage(Bytes(full.begin(), full.begin() + 35)).bitsPerSample, 0x10);  // low byte only
    EXPECT_EQ(ReadImage(Bytes(full.begin(), full.begin() + 34)).bitsPerSample, 0);
    const WaveHeader partRiff = ReadImage(Bytes(full.begin(), full.begin() + 6));
    EXPECT_EQ(partRiff.riffSize, Field32(full, 4) & 0xFFFF);
    EXPECT_EQ(partRiff.channels, 0);
    EXPECT_EQ(ReadImage(Bytes()).bitsPerSample, 0);
}

TEST(WriteWaveHeader, WritesFortyFourBytesWithTheNewSizes)
{
    WaveFields wave;
    wave.channels = 2;
    wave.fmtSize = 18;
    wave.formatTag = 6;
    wave.riffId = "ABCD";
    wave.samples = std::vector<std::int32_t>(100, 0);
    const Bytes input = BuildWave(wave);
    const WaveHeader h = ReadImage(input);
    WaveSizes sizes;
    // Four different bytes in each size, so a swapped byte order or exchanged fields would show.
    sizes.outputRiffSize = 0x01020304;
    sizes.outputDataLength = 0x0A0B0C0D;
    const ScratchFile scratch;
    std::FILE* file = scratch.get();
    ASSERT_TRUE(WriteWaveHeader(file, h, sizes));
    // Larger than a header, so surplus bytes would be read too and fail the check on 44.
    Bytes written(64);
    std::rewind(file);
    written.resize(std::fread(written.data(), 1, written.size(), file));
    ASSERT_EQ(written.size(), 44u);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 4), Bytes(input.begin(), input.begin() + 4));
    EXPECT_EQ(Field32(written, 4), 0x01020304u);
    EXPECT_EQ(Field32(written, 16), 16u);  // the extension is dropped
    // formatTag to bitsPerSample as read
    EXPECT_EQ(Bytes(written.begin() + 20, written.begin() + 36), Bytes(input.begin() + 20, input.begin() + 36));
    EXPECT_EQ(Bytes(written.begin() + 36, written.begin() + 40), (Bytes{'d', 'a', 't', 'a'}));
    EXPECT_EQ(Field32(written, 40), 0x0A0B0C0Du);
}

}  // namespace
