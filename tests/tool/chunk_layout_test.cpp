// Whole-program tests of inputs in the layouts and sizes that everyday tools
// write: chunks before and after the samples, extensible fmt chunks,
// placeholder sizes of writers that could not seek back, RIFF sizes that
// disagree with the data chunk. Each converts exactly as its canonical copy
// (a 44-byte header, the same fields and samples) does, console lines
// included, from a file and through a pipe; or, where no layout is found,
// as the fields read at the canonical offsets say.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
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

// A data size that says "to the end of the input": 0, or one of 0x7F000000
// or more, which bounds the samples but is no promise.
bool ToTheEnd(std::uint32_t size)
{
    return size == 0 || size >= 0x7F000000;
}

// The canonical copy of `input`, whose data chunk's size field says
// `dataSize` and whose samples begin at `samplesAt`: fmt fields `fields`,
// then the data chunk's bytes as far as the file holds them (to the end of
// the file for a size that says so), its size their length or, for a file
// cut short, the size that the input announces.
Bytes Canonical(const Bytes& fields, const Bytes& input, std::size_t samplesAt, std::uint32_t dataSize)
{
    const std::size_t there = input.size() - std::min(samplesAt, input.size());
    const std::uint32_t length = ToTheEnd(dataSize) ? static_cast<std::uint32_t>(there) : dataSize;
    Bytes image = BuildRiff({{"fmt ", fields}, {"data", {}, length}}, 36 + length);
    const std::size_t take = std::min<std::size_t>(there, length);
    image.insert(image.end(), input.begin() + static_cast<std::ptrdiff_t>(samplesAt),
                 input.begin() + static_cast<std::ptrdiff_t>(samplesAt + take));
    return image;
}

struct LayoutCase {
    std::string name;
    Bytes input;
    Bytes convertsLike;       // the file whose conversion the output must equal
    bool lengthKnown = true;  // through a pipe: else read to its end, without progress lines
    std::string fmtId;        // of the output
    std::uint16_t formatTag;  // of the output
    std::string dataId;       // of the output
};

// Builds the case of a layout that is found: the body of the last data
// chunk among `chunks` before any other "fmt " holds the audio of `wave`;
// the file is cut to `cutTo` bytes when that is given.
LayoutCase Found(std::string name, const WaveFields& wave, const std::vector<Chunk>& chunks,
                 std::uint16_t formatTag = 1, std::optional<std::uint32_t> riffSize = std::nullopt,
                 std::optional<std::size_t> cutTo = std::nullopt)
{
    std::size_t at = 12, samplesAt = 0;
    std::uint32_t dataSize = 0;
    bool fmt = false;
    for (const Chunk& chunk : chunks) {
        at += 8;
        fmt = fmt || chunk.id == "fmt ";
        if (chunk.id == "data" && fmt && samplesAt == 0) {
            samplesAt = at;
            dataSize = chunk.size.value_or(static_cast<std::uint32_t>(chunk.body.size()));
        }
        at += chunk.body.size() + chunk.body.size() % 2;
    }
    WaveFields tagged = wave;
    tagged.formatTag = formatTag;
    Bytes input = BuildRiff(chunks, riffSize);
    if (cutTo)
        input.resize(*cutTo);
    const bool known = !ToTheEnd(dataSize);
    return {std::move(name), input, Canonical(FmtFields(tagged), input, samplesAt, dataSize), known,
            "fmt ", formatTag, "data"};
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
    return {std::move(name), input, convertsLike, true, std::string(input.begin() + 12, input.begin() + 16),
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
        Found("riffSize ends before the samples", mono16,
              {{"JUNK", Bytes(28, 0)}, {"fmt ", FmtFields(mono16)}, {"data", SampleBytes(mono16)}}, 1, 60u),

        // Extensible fmt chunks with PCM samples: the tag becomes PCM's.
        Found("extensible, 16 bits mono, data right after it", mono16,
              {{"fmt ", ExtensibleFmt(mono16, PcmSubFormat())}, {"data", SampleBytes(mono16)}}),
        Found("extensible, 16 bits stereo, then fact", stereo16,
              {{"fmt ", ExtensibleFmt(stereo16, PcmSubFormat())}, {"fact", fact}, {"data", SampleBytes(stereo16)}}),
        Found("extensible, 24 bits mono, then LIST", mono24,
              {{"fmt ", ExtensibleFmt(mono24, PcmSubFormat())}, {"LIST", Info(26)}, {"data", SampleBytes(mono24)}}),
        Found("extensible, 24 bits stereo, then fact", stereo24,
              {{"fmt ", ExtensibleFmt(stereo24, PcmSubFormat())}, {"fact", fact}, {"data", SampleBytes(stereo24)}}),
        Found("extensible, 24 bits stereo, data right after it", stereo24,
              {{"fmt ", ExtensibleFmt(stereo24, PcmSubFormat())}, {"data", SampleBytes(stereo24)}}),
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
        cases.push_back(Found("extensible " + sub.name + ", data right after it", stereo24,
                              {{"fmt ", sub.fmt}, {"data", SampleBytes(stereo24)}}, sub.formatTag));
    }

    // The data chunk's size field ends exactly at the first MiB: found. Two
    // bytes later it lies outside: not found, so the LIST id stands.
    const auto bigList = [&](std::size_t length) {
        return std::vector<Chunk>{{"fmt ", FmtFields(mono16)}, {"LIST", Info(length)}, {"data", SampleBytes(mono16)}};
    };
    cases.push_back(Found("data size field ends at 1 MiB", mono16, bigList(kMiB - 52)));
    cases.push_back(AsRead("data size field ends past 1 MiB", bigList(kMiB - 50), "LIST"));

    // The data chunk's size bounds the samples, whatever the RIFF size says;
    // placeholder sizes mean "to the end of the file".
    const WaveFields stereo8 = Audio(2, 8);
    const Bytes smpl(60, 0x11), cue(28, 0x22);
    const auto canonicalLayout = [](const WaveFields& wave, std::uint32_t dataSize) {
        return std::vector<Chunk>{{"fmt ", FmtFields(wave)}, {"data", SampleBytes(wave), dataSize}};
    };
    const auto dataBytes = [](const WaveFields& wave) { return static_cast<std::uint32_t>(SampleBytes(wave).size()); };
    const std::vector<LayoutCase> sizes = {
        Found("a LIST chunk after the samples", mono16,
              {{"fmt ", FmtFields(mono16)}, {"data", SampleBytes(mono16)}, {"LIST", Info(40)}}),
        Found("smpl and cue chunks after the samples, 8 bits stereo", stereo8,
              {{"fmt ", FmtFields(stereo8)}, {"data", SampleBytes(stereo8)}, {"smpl", smpl}, {"cue ", cue}}),
        Found("LIST before, a chunk of odd size after, 24 bits", stereo24,
              {{"fmt ", FmtFields(stereo24)}, {"LIST", Info(26)}, {"data", SampleBytes(stereo24)}, {"strc", Info(33)}}),
        Found("RIFF size 36, data size right", mono16, canonicalLayout(mono16, dataBytes(mono16)), 1, 36u),
        Found("data size below the RIFF size's", stereo16, canonicalLayout(stereo16, dataBytes(stereo16) - 400)),
        Found("data size beyond the RIFF size's", stereo16, canonicalLayout(stereo16, dataBytes(stereo16)), 1,
              36 + dataBytes(stereo16) / 2),
        Found("file shorter than its data chunk", mono16, canonicalLayout(mono16, dataBytes(mono16) + 2000), 1,
              std::nullopt),
        Found("cut in the middle of a frame", stereo24, canonicalLayout(stereo24, dataBytes(stereo24)), 1,
              std::nullopt, 44 + dataBytes(stereo24) - 400),
        Found("data size 0", mono16, canonicalLayout(mono16, 0)),
        Found("RIFF and data size 0xFFFFFFFF, a LIST before (a writer into a pipe)", stereo16,
              {{"fmt ", FmtFields(stereo16)}, {"LIST", Info(26)}, {"data", SampleBytes(stereo16), 0xFFFFFFFFu}},
              1, 0xFFFFFFFFu),
        Found("RIFF 0x7FFFF024, data 0x7FFFF000 (unknown length)", stereo16, canonicalLayout(stereo16, 0x7FFFF000),
              1, 0x7FFFF024u),
        Found("data 0x7FFFEFFF, 24 bits mono (unknown length in whole frames)", mono24,
              canonicalLayout(mono24, 0x7FFFEFFF), 1, 0x7FFFF024u),
        Found("a placeholder and a file cut in a frame", stereo24, canonicalLayout(stereo24, 0xFFFFFFFF), 1,
              std::nullopt, 44 + dataBytes(stereo24) - 400),
    };
    cases.insert(cases.end(), sizes.begin(), sizes.end());

    // Sizes too large to be true, as the writers into a pipe leave them: the
    // samples run to the end of the file, and no padding is added.
    struct BoundCase {
        const char* writer;
        const WaveFields& wave;
        std::uint32_t riffSize, dataSize;
    };
    const WaveFields mono8Long = Audio(1, 8, 301);
    const BoundCase bounds[] = {
        {"the bound itself", stereo16, 0x7F000024, 0x7F000000},
        {"lame", stereo16, 0x80000023, 0x7FFFFFFF},
        {"mpg321", stereo16, 0x7FFFFFF7, 0x7FFFFFBB},
        {"wavenc", stereo16, 0x7FFF0024, 0x7FFF0000},
        {"oggdec", stereo16, 0x7FFFFFF7, 0x7FFFFFD3},
        {"arecord", mono16, 0x80000024, 0x80000000},
        {"sox, 24 bits stereo", stereo24, 0x7FFFF024, 0x7FFFEFFC},
        {"sox, 16 bits mono", mono16, 0x7FFFF024, 0x7FFFEFFF},
        {"an odd byte count, 8 bits", mono8Long, 0x7FFFFFF7, 0x7FFFFFD3},
    };
    for (const BoundCase& b : bounds)
        cases.push_back(Found(std::string("RIFF and data size of ") + b.writer, b.wave,
                              canonicalLayout(b.wave, b.dataSize), 1, b.riffSize));
    cases.push_back(Found("a bound and a chunk after the samples: read as samples", stereo16,
                          {{"fmt ", FmtFields(stereo16)}, {"data", SampleBytes(stereo16), 0x7FFFFFFFu},
                           {"LIST", Info(40)}}, 1, 0x80000023u));
    cases.push_back(Found("a bound and a file cut in a frame", stereo24, canonicalLayout(stereo24, 0x80000000), 1,
                          std::nullopt, 44 + dataBytes(stereo24) - 400));

    // RF64 and BW64: the ds64 data size stands for the data chunk's
    // 0xFFFFFFFF, and the output is an ordinary RIFF file.
    const Bytes plainStereo16 = BuildRiff(canonicalLayout(stereo16, dataBytes(stereo16)));
    const Bytes plainMono24 = BuildRiff(canonicalLayout(mono24, dataBytes(mono24)));
    const auto rf64 = [](std::string name, const Bytes& input, const Bytes& canonical, bool known = true) {
        return LayoutCase{std::move(name), input, canonical, known, "fmt ", Field16(canonical, 20), "data"};
    };
    cases.push_back(rf64("RF64 with a LIST chunk after the samples", Rf64Image(plainStereo16, "RF64", std::nullopt,
                                                                              {{"LIST", Info(40)}}),
                         plainStereo16));
    cases.push_back(rf64("BW64, 24 bits mono", Rf64Image(plainMono24, "BW64"), plainMono24));
    cases.push_back(rf64("RF64 with an extensible fmt chunk",
                         Rf64Image(BuildRiff({{"fmt ", ExtensibleFmt(stereo24, PcmSubFormat())},
                                              {"data", SampleBytes(stereo24)}})),
                         BuildRiff({{"fmt ", FmtFields(stereo24)}, {"data", SampleBytes(stereo24)}})));
    // A ds64 size past 4 GiB, as a writer into a pipe may leave it: a bound.
    cases.push_back(rf64("RF64 with a ds64 size past 4 GiB", Rf64Image(plainStereo16, "RF64", 0x1FFFFFFFFu),
                         plainStereo16, false));
    Bytes cut = Rf64Image(plainStereo16);
    cut.resize(cut.size() - 1001);
    Bytes cutCanonical = plainStereo16;
    cutCanonical.resize(cutCanonical.size() - 1001);
    cases.push_back(rf64("RF64 cut short: padded", cut, cutCanonical));
    return cases;
}

// A lengthening and a shortening one, and the shortest output with the
// widest window, where the end of the samples matters most.
const std::pair<const char*, int> kFactorsAndLevels[] = {{"1.3", 2}, {"0.7", 4}, {"5.0", 4}};

class ChunkLayout : public testing::Test {
protected:
    // The output file, and the progress lines in `progress` when given.
    Bytes Convert(const std::string& input, const std::string& factor, int level, std::string* progress = nullptr)
    {
        const RunResult run = RunVandel({input, out, factor, "-lopt", std::to_string(level)});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.err, "");
        const std::string echo = "input file " + input + "\noutput file " + out + "\n";
        EXPECT_EQ(run.out.rfind(echo, 0), 0u) << run.out;
        if (progress)
            *progress = run.out.substr(std::min(echo.size(), run.out.size()));
        return ReadFile(out);
    }

    TempDir dir;
    const std::string in = dir.Path("in.wav");
    const std::string out = dir.Path("out.wav");
};

TEST_F(ChunkLayout, EachLayoutConvertsAsItsCanonicalFile)
{
    const std::string canonical = dir.Path("canonical.wav");
    for (const LayoutCase& c : Layouts()) {
        SCOPED_TRACE(c.name);
        for (const auto& [factor, level] : kFactorsAndLevels) {
            WriteFile(in, c.input);
            std::string progress, canonicalProgress;
            const Bytes output = Convert(in, factor, level, &progress);
            WriteFile(canonical, c.convertsLike);
            EXPECT_EQ(Convert(canonical, factor, level, &canonicalProgress), output);
            EXPECT_EQ(progress, canonicalProgress);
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

// The largest size that is still a promise: a file that holds far less is
// padded to it, from a file and from a pipe alike.
// The output (426 MB) is looked at only at its start and its end.
TEST_F(ChunkLayout, JustBelowTheBoundIsAPromiseAndPadded)
{
    const WaveFields mono8 = Audio(1, 8, 3000);
    const std::uint32_t promised = 0x7EFFFFFF;
    const Bytes input = BuildRiff({{"fmt ", FmtFields(mono8)}, {"data", SampleBytes(mono8), promised}});
    WriteFile(in, input);
    const std::string small = dir.Path("small.wav");
    WriteFile(small, BuildWave(mono8));
    const Bytes exact = Convert(small, "0.2", 2);
    ASSERT_EQ(exact.size(), 44u + 564u);
    const auto outputRiffSize = static_cast<std::uint32_t>(promised / StepForFactor("0.2"));
    const auto check = [&](const std::string& from) {
        const RunResult run = RunVandel({from, out, "0.2"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::ifstream output(out, std::ios::binary);
        Bytes head(exact.size()), tail(1000);
        output.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        output.seekg(-static_cast<std::streamoff>(tail.size()), std::ios::end);
        output.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
        ASSERT_TRUE(output);
        EXPECT_EQ(static_cast<std::uint64_t>(output.tellg()), 8 + std::uint64_t{outputRiffSize});
        EXPECT_EQ(Field32(head, 4), outputRiffSize);
        EXPECT_EQ(Field32(head, 40), outputRiffSize - 36);
        // The samples that are there convert as they do from the exact file.
        EXPECT_EQ(Bytes(head.begin() + 8, head.begin() + 40), Bytes(exact.begin() + 8, exact.begin() + 40));
        EXPECT_EQ(Bytes(head.begin() + 44, head.end()), Bytes(exact.begin() + 44, exact.end()));
        EXPECT_EQ(tail, Bytes(tail.size(), 128));
    };
    check(in);
#ifndef _WIN32
    const std::string pipe = dir.Path("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::thread feeder([&] { WriteFile(pipe, input); });
    check(pipe);
    feeder.join();
#endif
}

#ifndef _WIN32  // a named pipe stands for the input
// Through a pipe, each layout gives the bytes that it gives from a file; a
// length that the pipe cannot tell in advance is read to its end and shows
// no progress lines.
TEST_F(ChunkLayout, EachLayoutThroughAPipeConvertsAsFromAFile)
{
    const std::string pipe = dir.Path("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const LayoutCase& c : Layouts()) {
        SCOPED_TRACE(c.name);
        WriteFile(in, c.input);
        for (const auto& [factor, level] : kFactorsAndLevels) {
            std::string fileProgress, pipeProgress;
            const Bytes fromFile = Convert(in, factor, level, &fileProgress);
            std::thread feeder([&] { WriteFile(pipe, c.input); });
            const Bytes fromPipe = Convert(pipe, factor, level, &pipeProgress);
            feeder.join();
            EXPECT_EQ(fromPipe, fromFile) << "factor " << factor << ", level " << level;
            EXPECT_EQ(pipeProgress, c.lengthKnown ? fileProgress : "");
        }
    }
}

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
