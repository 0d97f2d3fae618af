// Whole-program tests of inputs in the layouts that everyday tools write:
// chunks before the samples, extensible fmt chunks. Each converts exactly as
// a canonical file holding the same fields and samples, or, where no layout
// is found, as the fields read at the canonical offsets say.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include "program_run.h"
#include "reference_resampler.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

constexpr std::uint32_t kMiB = 1u << 20;

WaveFields Audio(std::uint16_t channels, std::uint16_t bits, std::size_t frames = 300)
{
    WaveFields w;
    w.channels = channels;
    w.bitsPerSample = bits;
    w.sampleRate = 8000;
    const double high = std::ldexp(1.0, bits - 1) - 1;
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            w.samples.push_back(
                static_cast<std::int32_t>(std::lround(high * 0.8 * std::sin(0.05 * static_cast<double>(f) * (c + 1)))));
    return w;
}

Bytes Info(std::size_t length)
{
    Bytes body = {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T'};
    body.resize(length, 'x');
    return body;
}

Bytes With(Bytes bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// The canonical file holding what `input` holds from `samplesAt` on, with
// fmt fields `fields` and the data length that riffSize gives it there.
Bytes Canonical(const Bytes& fields, const Bytes& input, std::size_t samplesAt)
{
    const std::int64_t riffEnd = std::int64_t{Field32(input, 4)} + 8;
    const std::int64_t length = std::max<std::int64_t>(0, riffEnd - static_cast<std::int64_t>(samplesAt));
    Bytes image = BuildRiff({{"fmt ", fields}, {"data", {}, static_cast<std::uint32_t>(length)}},
                            static_cast<std::uint32_t>(36 + length));
    image.insert(image.end(), input.begin() + static_cast<std::ptrdiff_t>(samplesAt), input.end());
    return image;
}

struct LayoutCase {
    std::string name;
    Bytes input;
    Bytes convertsLike;       // the file whose conversion the output must equal
    std::string fmtId;        // of the output
    std::uint16_t formatTag;  // of the output
    std::string dataId;       // of the output
};

// Builds the case of a layout that is found: the body of the last data
// chunk among `chunks` holds the audio of `wave`.
LayoutCase Found(std::string name, const WaveFields& wave, const std::vector<Chunk>& chunks,
                 std::uint16_t formatTag = 1, std::optional<std::uint32_t> riffSize = std::nullopt)
{
    std::size_t at = 12, samplesAt = 0;
    for (const Chunk& chunk : chunks) {
        at += 8;
        if (chunk.id == "data")
            samplesAt = at;
        at += chunk.body.size() + chunk.body.size() % 2;
    }
    WaveFields tagged = wave;
    tagged.formatTag = formatTag;
    const Bytes input = BuildRiff(chunks, riffSize);
    return {std::move(name), input, Canonical(FmtFields(tagged), input, samplesAt), "fmt ", formatTag, "data"};
}

// Builds the case of an input read at the canonical offsets (the ids there
// are "fmt " and "data", or no layout is found): the output is the conversion
// of the input as it stands, with `formatTag` when that is given.
LayoutCase AsRead(std::string name, const std::vector<Chunk>& chunks, const std::string& dataId,
                  std::optional<std::uint16_t> formatTag = std::nullopt)
{
    const Bytes input = BuildRiff(chunks);
    Bytes convertsLike = input;
    if (formatTag) {
        convertsLike[20] = static_cast<std::uint8_t>(*formatTag);
        convertsLike[21] = static_cast<std::uint8_t>(*formatTag >> 8);
    }
    return {std::move(name), input, convertsLike, std::string(input.begin() + 12, input.begin() + 16),
            Field16(convertsLike, 20), dataId};
}

std::vector<LayoutCase> Layouts()
{
    const WaveFields mono16 = Audio(1, 16), stereo16 = Audio(2, 16);
    const WaveFields mono24 = Audio(1, 24), stereo24 = Audio(2, 24);
    const WaveFields mono8 = Audio(1, 8);
    const Bytes fact = {0x2C, 0x01, 0, 0};
    std::vector<LayoutCase> cases = {
        Found("LIST between fmt and data", mono16,
              {{"fmt ", FmtFields(mono16)}, {"LIST", Info(26)}, {"data", SampleBytes(mono16)}}),
        Found("JUNK before fmt", stereo16,
              {{"JUNK", Bytes(28, 0)}, {"fmt ", FmtFields(stereo16)}, {"data", SampleBytes(stereo16)}}),
        Found("JUNK, fmt, LIST, 8 bits", mono8,
              {{"JUNK", Bytes(28, 0)}, {"fmt ", FmtFields(mono8)}, {"LIST", Info(26)}, {"data", SampleBytes(mono8)}}),
        Found("LIST of odd size, then its pad byte", stereo16,
              {{"fmt ", FmtFields(stereo16)}, {"LIST", Info(25)}, {"data", SampleBytes(stereo16)}}),
        Found("fmt of 18 bytes, then fact", mono16,
              {{"fmt ", With(FmtFields(mono16), {0, 0})}, {"fact", fact}, {"data", SampleBytes(mono16)}}),
        Found("a data chunk before fmt is passed over", mono16,
              {{"data", Bytes(10, 0x55)}, {"fmt ", FmtFields(mono16)}, {"data", SampleBytes(mono16)}}),
        Found("a chunk after the samples is read as samples", mono16,
              {{"fmt ", FmtFields(mono16)}, {"LIST", Info(26)}, {"data", SampleBytes(mono16)}, {"LIST", Info(40)}}),
        Found("riffSize ends before the samples", mono16,
              {{"JUNK", Bytes(28, 0)}, {"fmt ", FmtFields(mono16)}, {"data", SampleBytes(mono16)}}, 1, 60u),

        // Extensible fmt chunks with PCM samples: the tag becomes PCM's.
        // With the data chunk right after it the canonical reading holds:
        // the extension counts toward the data length, as it always has.
        AsRead("extensible, 16 bits mono, data right after it",
               {{"fmt ", ExtensibleFmt(mono16, PcmSubFormat())}, {"data", SampleBytes(mono16)}}, "data", 1),
        Found("extensible, 16 bits stereo, then fact", stereo16,
              {{"fmt ", ExtensibleFmt(stereo16, PcmSubFormat())}, {"fact", fact}, {"data", SampleBytes(stereo16)}}),
        Found("extensible, 24 bits mono, then LIST", mono24,
              {{"fmt ", ExtensibleFmt(mono24, PcmSubFormat())}, {"LIST", Info(26)}, {"data", SampleBytes(mono24)}}),
        Found("extensible, 24 bits stereo, then fact", stereo24,
              {{"fmt ", ExtensibleFmt(stereo24, PcmSubFormat())}, {"fact", fact}, {"data", SampleBytes(stereo24)}}),
        AsRead("extensible, 24 bits stereo, data right after it",
               {{"fmt ", ExtensibleFmt(stereo24, PcmSubFormat())}, {"data", SampleBytes(stereo24)}}, "data", 1),
        // No layout found: read at the canonical offsets, the samples from
        // where that reading stops.
        AsRead("no data chunk", {{"fmt ", FmtFields(mono16)}, {"LIST", Info(26)}, {"abcd", SampleBytes(mono16)}},
               "LIST"),
        AsRead("a chunk size that runs past the end",
               {{"fmt ", FmtFields(stereo16)}, {"LIST", Info(26), 100000u}, {"data", SampleBytes(stereo16)}}, "LIST"),
        AsRead("a data chunk of size 0xFFFFFFFF and no fmt",
               {{"JUNK", FmtFields(mono16)}, {"data", SampleBytes(mono16), 0xFFFFFFFFu}}, "data"),
    };

    // Every sub-format is written as its tag (the GUID's first field) when
    // that fits 16 bits, in the walked layout and the canonical one alike
    // (PCM's own GUID is among the cases above).
    struct SubFormatCase {
        std::string name;
        Bytes fmt;
        std::uint16_t formatTag;  // of the output
    };
    const auto extensible = [&](const Bytes& subFormat) { return ExtensibleFmt(stereo24, subFormat); };
    // The extension ends after 6 bytes of the GUID (fmt size 38): Data1 is
    // there, the GUID is not.
    const Bytes pcm = extensible(PcmSubFormat());
    const Bytes cutShort(pcm.begin(), pcm.end() - 10);
    Bytes taggedALaw = pcm;
    taggedALaw[0] = 6;
    taggedALaw[1] = 0;
    const std::vector<SubFormatCase> subFormats = {
        {"ambisonic B-format PCM", extensible(AmbisonicSubFormat(1)), 1},
        {"float", extensible(SubFormat(3)), 3},
        {"ambisonic B-format float", extensible(AmbisonicSubFormat(3)), 3},
        {"mu-law", extensible(SubFormat(7)), 7},
        {"Data1 0xFFFF", extensible(SubFormat(0xFFFF)), 0xFFFF},
        {"Data1 0x10000 keeps 0xFFFE", extensible(SubFormat(0x10000)), 0xFFFE},
        {"Data1 0xFFFFFFFF keeps 0xFFFE", extensible(SubFormat(0xFFFFFFFF)), 0xFFFE},
        {"extension of 22 bytes keeps 0xFFFE", cutShort, 0xFFFE},
        {"tag 6 with a PCM extension keeps 6", taggedALaw, 6},
    };
    for (const SubFormatCase& sub : subFormats) {
        cases.push_back(Found("extensible " + sub.name + ", then fact", stereo24,
                              {{"fmt ", sub.fmt}, {"fact", fact}, {"data", SampleBytes(stereo24)}}, sub.formatTag));
        cases.push_back(AsRead("extensible " + sub.name + ", data right after it",
                               {{"fmt ", sub.fmt}, {"data", SampleBytes(stereo24)}}, "data", sub.formatTag));
    }

    // The data chunk's size field ends exactly at the first MiB: found. Two
    // bytes later it lies outside: not found, so the LIST id stands.
    const auto bigList = [&](std::size_t length) {
        return std::vector<Chunk>{{"fmt ", FmtFields(mono16)}, {"LIST", Info(length)}, {"data", SampleBytes(mono16)}};
    };
    cases.push_back(Found("data size field ends at 1 MiB", mono16, bigList(kMiB - 52)));
    cases.push_back(AsRead("data size field ends past 1 MiB", bigList(kMiB - 50), "LIST"));
    return cases;
}

class ChunkLayout : public testing::Test {
protected:
    Bytes Convert(const std::string& input, const std::string& factor, int level, std::string* progress = nullptr)
    {
        const RunResult run = RunVandel({input, out, factor, "-lopt", std::to_string(level)});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.err, "");
        if (progress)
            *progress = run.out.substr(run.out.find('\n', run.out.find("output file ")) + 1);
        return ReadFile(out);
    }

    TempDir dir;
    const std::string in = dir.Path("in.wav");
    const std::string out = dir.Path("out.wav");
};

TEST_F(ChunkLayout, EachLayoutConvertsAsItsCanonicalFile)
{
    for (const LayoutCase& c : Layouts()) {
        SCOPED_TRACE(c.name);
        for (const auto& [factor, level] : {std::pair<const char*, int>{"1.3", 2}, {"0.7", 4}}) {
            WriteFile(in, c.input);
            const Bytes output = Convert(in, factor, level);
            const ReferenceResult expected = ReferenceResample(c.convertsLike, StepForFactor(factor), level);
            ASSERT_GE(output.size(), 44u);
            EXPECT_EQ(std::string(output.begin() + 12, output.begin() + 16), c.fmtId);
            EXPECT_EQ(Field32(output, 16), 16u);
            EXPECT_EQ(Field16(output, 20), c.formatTag);
            EXPECT_EQ(std::string(output.begin() + 36, output.begin() + 40), c.dataId);
            EXPECT_EQ(Field32(output, 4), output.size() - 8);
            EXPECT_EQ(output, expected.output) << "factor " << factor << ", level " << level;
        }
    }
}

TEST_F(ChunkLayout, FoundLayoutGivesTheSamplesOfTheDataChunk)
{
    // A hand-made check beside the reference: a mono 16-bit input of four
    // samples and silence behind a LIST chunk, at factor 2 and level 2.
    WaveFields wave;
    wave.samples = {1000, 2000, -3000, 4000};
    wave.samples.resize(20, 0);
    WriteFile(in, BuildRiff({{"fmt ", FmtFields(wave)}, {"LIST", Info(26)}, {"data", SampleBytes(wave)}}));
    std::string progress;
    const Bytes output = Convert(in, "2", 2, &progress);
    ASSERT_EQ(output.size(), 44u + 44u);  // 40 sample bytes doubled, 36 off
    EXPECT_EQ(Field32(output, 40), 44u);
    const std::vector<std::int32_t> codes = SampleCodes(output, 44, 2);
    EXPECT_EQ(std::vector<std::int32_t>(codes.begin(), codes.begin() + 8),
              (std::vector<std::int32_t>{1000, 1500, 2000, 250, -2999, -999, 4000, 3375}));
    // riffSize 110 gives a line after every frame; the output is full while
    // frame 11 is the newest, which gets none.
    EXPECT_EQ(progress, " 1\n 2\n 3\n 4\n 5\n 6\n 7\n 8\n 9\n 10\n");
}

#ifndef _WIN32  // a named pipe stands for the input
TEST_F(ChunkLayout, InputThroughAPipeConvertsAsFromAFile)
{
    // Read-ahead bytes come before the rest of the stream, whether the walk
    // finds the layout or stops at a chunk that runs past the end.
    const WaveFields stereo24 = Audio(2, 24, 20000);
    const std::vector<Bytes> inputs = {
        BuildRiff({{"fmt ", ExtensibleFmt(stereo24, PcmSubFormat())}, {"LIST", Info(26)}, {"data", SampleBytes(stereo24)}}),
        BuildRiff({{"fmt ", FmtFields(stereo24)}, {"LIST", Info(26), 10000000u}, {"data", SampleBytes(stereo24)}}),
    };
    const std::string pipe = dir.Path("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const Bytes& input : inputs) {
        WriteFile(in, input);
        const Bytes fromFile = Convert(in, "0.9", 3);
        std::thread feeder([&] { WriteFile(pipe, input); });
        const Bytes fromPipe = Convert(pipe, "0.9", 3);
        feeder.join();
        EXPECT_GT(fromPipe.size(), 44u + 100000u);
        EXPECT_EQ(fromPipe, fromFile);
    }
}
#endif

}  // namespace
