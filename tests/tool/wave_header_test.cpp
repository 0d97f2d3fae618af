/*
 * Checks the WAV header code in three stages: reading a header, deciding where the samples end and
 * how large the output gets, and writing the new header. The size tests build WaveHeader values in
 * memory and touch no file. The read and write tests go through ScratchFile, where each switch
 * from writing to reading needs a rewind. ReadImage ties the reading tests together: it stores an
 * image, parses it and can hand back the bytes after the header, so a test can tell both what was
 * parsed and where reading stopped.
 */
#include "format/wave_header.h"

#include <cstdio>
#include <stdexcept>

#include <gtest/gtest.h>

#include "reference_resampler.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

// Sets only the fields the size calculations are tested on; the others keep WaveHeader's defaults,
// and a test adds dataSize itself where it matters.
WaveHeader Header(std::uint16_t channels, std::uint16_t bits, std::uint32_t riffSize = 0)
{
    WaveHeader h;
    h.channels = channels;
    h.bitsPerSample = bits;
    h.riffSize = riffSize;
    return h;
}

// The `true` marks the length as coming from a data chunk. The RIFF size stays 0, so a result that
// leaned on it instead of the data length would fail the tests.
std::optional<WaveSizes> SizesOf(std::uint16_t channels, std::uint16_t bits, std::uint64_t inputDataLength,
                                 double step)
{
    return ComputeWaveSizes(Header(channels, bits), step, {inputDataLength, true});
}

// The factor is text because StepForFactor turns it into the step. The step divides the length:
// factor 0.5 halves 88200 to 44100.
struct SizeCase {
    std::uint16_t channels, bits;
    std::uint32_t inputDataLength;
    const char* factor;
    std::uint32_t outputRiffSize, outputDataLength;
};

// The scaled length loses 36 bytes, is cut to whole frames, and gets the 36 back as the RIFF size.
// With 10000 bytes at 1.059: 10590 - 36 = 10554, cut to 4-byte frames 10552, RIFF size 10588.
TEST(ComputeWaveSizes, FollowsTheDataLengthAndTheStep)
{
    const SizeCase cases[] = {
        {1, 16, 88200, "0.5", 44100, 44064},
        {2, 16, 10000, "1.3", 12996, 12960},      // 12999.9995 truncates to 12999
        {2, 16, 10000, "1.059", 10588, 10552},
        {2, 24, 1000000, "0.944", 943998, 943962},
        {1, 12, 1000, "1.0", 1000, 964},          // 12 bits: one byte per sample
        {2, 20, 1000, "1.0", 1000, 964},
        // Nothing beyond the 36 bytes taken off: header only.
        {1, 16, 0, "1.0", 36, 0},
        {1, 16, 36, "1.0", 36, 0},                // scaled length exactly 36
        {2, 24, 41, "1.0", 36, 0},                // 41 bytes: 36 in whole frames
        {1, 16, 38, "1.0", 38, 2},
    };
    for (const SizeCase& c : cases) {
        const std::optional<WaveSizes> s = SizesOf(c.channels, c.bits, c.inputDataLength, StepForFactor(c.factor));
        ASSERT_TRUE(s) << c.inputDataLength << ' ' << c.factor;
        EXPECT_EQ(s->outputRiffSize, c.outputRiffSize) << c.inputDataLength << ' ' << c.factor;
        EXPECT_EQ(s->outputDataLength, c.outputDataLength) << c.inputDataLength << ' ' << c.factor;
        // The division comes first and drops the remainder: 20 bits count as 2 bytes, so a stereo
        // frame has 4 bytes, not 5.
        EXPECT_EQ(s->frameBytes, c.channels * (c.bits / 8u));
        // The canonical copy's RIFF size, inputDataLength + 36, gives S.
        EXPECT_EQ(s->progressFrames, (c.inputDataLength + 36u) / (c.bits / 8u) / c.channels);
    }
}

// The limit applies to the scaled length, not to the input. `most` passes at step 1.0, but
// dividing it by 0.99 already goes past 2^32.
TEST(ComputeWaveSizes, RefusesOutputBeyondThirtyTwoBits)
{
    const std::uint32_t most = 0xFFFFFFFF - 36;
    EXPECT_TRUE(SizesOf(1, 8, most, 1.0));
    EXPECT_FALSE(SizesOf(1, 8, most, 0.99));
    EXPECT_FALSE(SizesOf(2, 16, most, StepForFactor("5.0")));
    const std::optional<WaveSizes> largest = SizesOf(2, 16, 0x7FFFFFEE, 0.5);
    ASSERT_TRUE(largest);  // quotient 2^32 - 36, just below the limit
    EXPECT_EQ(largest->outputRiffSize, 0xFFFFFFDCu);
    EXPECT_FALSE(SizesOf(2, 16, 0x80000000, 0.5));  // quotient exactly 2^32
}

// Without a length there is nothing to scale, so even step 0.5, which doubles the output, must not
// be refused as too large.
TEST(ComputeWaveSizes, UnknownLengthGivesPlaceholdersAndNoLimit)
{
    const std::optional<WaveSizes> s = ComputeWaveSizes(Header(2, 16), 0.5, {std::nullopt, true});
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->lengthKnown);
    EXPECT_EQ(s->outputRiffSize, 0xFFFFFFFFu);
    EXPECT_EQ(s->outputDataLength, 0xFFFFFFFFu);
    EXPECT_EQ(s->inputLimit, UINT64_MAX);
}

// Where the samples end: the data chunk's size, its placeholders meaning the
// end of the input, or without a data chunk the RIFF size.
TEST(FindSampleData, DataChunkSizeRulesAndPlaceholdersRunToTheEnd)
{
    struct DataCase {
        const char* name;
        bool dataChunk;
        std::uint16_t channels, bits;
        std::uint32_t riffSize, dataOffset, dataSize;
        std::optional<std::uint64_t> bytesLeft;
        std::optional<std::uint64_t> length;
        std::uint64_t inputLimit;
    };
    const std::size_t readAhead = 10;
    // To the end means the 10 bytes read ahead plus bytesLeft: 10 + 990 = 1000. A real size is
    // taken as it stands, even 5000 with only 109 bytes there. In the 24-bit rows the placeholder
    // is 0x7FFFF000 cut to whole frames: 1 less for 3-byte frames, 4 less for 6-byte frames.
    // Without a data chunk, 1036 + 8 - 44 = 1000, and 20 + 8 - 44 falls below zero and gives 0.
    const DataCase cases[] = {
        {"data size, RIFF size 36", true, 1, 16, 36, 44, 5000, 99, 5000, 5000},
        {"data size beyond the RIFF size", true, 2, 16, 1000, 44, 5000, 99, 5000, 5000},
        {"data size within the RIFF size", true, 2, 16, 100000, 80, 5000, 99, 5000, 5000},
        {"data size 0: to the end", true, 1, 16, 36, 44, 0, 990, 1000, 1000},
        {"0xFFFFFFFF: to the end", true, 2, 16, 0xFFFFFFFF, 80, 0xFFFFFFFF, 990, 1000, 1000},
        {"0x7FFFF000: to the end", true, 2, 24, 0x7FFFF024, 44, 0x7FFFF000, 990, 1000, 1000},
        {"0x7FFFEFFF, 24-bit mono: to the end", true, 1, 24, 0x7FFFF024, 44, 0x7FFFEFFF, 990, 1000, 1000},
        {"0x7FFFEFFF, 16-bit mono: a size", true, 1, 16, 0x7FFFF024, 44, 0x7FFFEFFF, 990, 0x7FFFEFFF, 0x7FFFEFFF},
        {"0x7FFFEFFC, 24-bit stereo: to the end", true, 2, 24, 0, 44, 0x7FFFEFFC, 0, 10, 10},
        {"a placeholder on a pipe: unknown", true, 2, 16, 0xFFFFFFFF, 44, 0xFFFFFFFF, std::nullopt, std::nullopt,
         UINT64_MAX},
        // No data chunk: riffSize + 8 - dataOffset, the two-channel limit
        // twice the frames; placeholders mean nothing there.
        {"no data chunk", false, 2, 16, 1036, 44, 0xFFFFFFFF, std::nullopt, 1000, 2000},
        {"no data chunk, RIFF size below 36", false, 1, 16, 20, 44, 0, 99, 0, 0},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        WaveInput wave;
        wave.header = Header(c.channels, c.bits, c.riffSize);
        wave.header.dataSize = c.dataSize;
        wave.dataChunk = c.dataChunk;
        wave.dataOffset = c.dataOffset;
        // Only the count of these bytes matters here, not their values.
        wave.readAhead.assign(readAhead, 0);
        const SampleData data = FindSampleData(wave, c.bytesLeft);
        EXPECT_EQ(data.length, c.length);
        EXPECT_EQ(data.chunk, c.dataChunk);
        const std::optional<WaveSizes> s = ComputeWaveSizes(wave.header, 1.0, data);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->inputLimit, c.inputLimit);
    }
}

// ReadWaveHeader over a file holding `image`.
// A file for reading and writing in a directory of its own. Not tmpfile():
// the Windows C library names those files so that test programs running in
// parallel can take the same name, and then it has no file to give.
class ScratchFile {
public:
    // dir_ is declared before file_, so the directory exists when the file is opened in it. Binary
    // mode keeps Windows from translating line ends in the image.
    ScratchFile() : file_(std::fopen(dir_.Path("scratch").c_str(), "w+b"))
    {
        // A throw here skips the destructor, so fclose never gets a null pointer, while dir_ is
        // still cleaned up.
        if (!file_)
            throw std::runtime_error("no scratch file");
    }
    // Runs before dir_ is destroyed, so the file is closed by the time its directory is removed;
    // Windows would not delete it while open.
    ~ScratchFile() { std::fclose(file_); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::FILE* get() const { return file_; }

private:
    TempDir dir_;
    std::FILE* file_;
};

// `rest`, if given, receives everything after the parsed header.
WaveHeader ReadImage(const Bytes& image, Bytes* rest = nullptr)
{
    const ScratchFile scratch;
    std::FILE* file = scratch.get();
    if (!image.empty())
        std::fwrite(image.data(), 1, image.size(), file);
    // Besides going back to the start, this is the repositioning that C requires between writing
    // and reading one stream.
    std::rewind(file);
    const WaveInput read = ReadWaveHeader(file);
    const WaveHeader h = read.header;
    // The parser may have taken bytes past the header, so these come first and the unread
    // remainder of the file follows.
    if (rest) {
        *rest = read.readAhead;
        // An int, so that a 0xFF byte stays distinct from EOF.
        int c = 0;
        while ((c = std::fgetc(file)) != EOF)
            rest->push_back(static_cast<std::uint8_t>(c));
    }
    return h;
}

// Identifiers come back unchanged even when they are not the usual ones, and dataSize stays 7
// although 6 bytes of samples follow. The RIFF size is 36 + 2 samples of 3 bytes = 42, the byte
// rate 48000 * 6 = 288000.
TEST(ReadWaveHeader, ReadsTheFieldsInFileOrder)
{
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

// The extensions are 2, 4096, 4097 and 10000 bytes long. fmtSize is reported as 16 once they are
// skipped, and comparing `rest` catches a skip that is off by even one byte: -5 is FB FF in
// little-endian order.
TEST(ReadWaveHeader, SkipsAnExtensionOfAnyLength)
{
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

// bitsPerSample occupies bytes 34 and 35, so 35 bytes hold only the 0x10 of 0x0110 and 34 bytes
// hold none of it. Fields the file does not reach read as 0.
TEST(ReadWaveHeader, KeepsWhatAShortFileHolds)
{
    WaveFields wave;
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
    sizes.outputRiffSize = 0x01020304;
    sizes.outputDataLength = 0x0A0B0C0D;
    const ScratchFile scratch;
    std::FILE* file = scratch.get();
    ASSERT_TRUE(WriteWaveHeader(file, h, sizes));
    // Longer than a header, so that surplus output would show in the size check.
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
