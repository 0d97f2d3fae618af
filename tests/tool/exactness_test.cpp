// The tool's block-streaming engine against the one-sample-at-a-time
// reference, byte for byte and line for line, over many random inputs,
// factors and levels: the whole program, and the engine on each of its paths
// (each kernel set, one thread and many).

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine_harness.h"
#include "program_run.h"
#include "reference_resampler.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

struct RandomCase {
    WaveFields wave;
    std::string factor;
    int level = 2;
    bool rf64 = false;  // the input is the RF64 file of the same samples
    std::string description;
};

// The input of a case: its canonical image, or the RF64 file of it.
Bytes InputOf(const RandomCase& c)
{
    const Bytes canonical = BuildWave(c.wave);
    return c.rf64 ? Rf64Image(canonical) : canonical;
}

RandomCase MakeCase(std::mt19937& random, int index)
{
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    RandomCase c;
    WaveFields& s = c.wave;
    s.channels = static_cast<std::uint16_t>(pick(1, 2));
    const int depths[] = {8, 16, 16, 24, 12, 20, 8, 8};
    const int depth = pick(0, 7);
    s.bitsPerSample = static_cast<std::uint16_t>(depths[depth]);
    if (depth >= 6)
        s.formatTag = depth == 6 ? 7 : 6;  // mu-law, A-law: each code a byte
    const int container = s.bitsPerSample / 8;
    const bool companded = s.formatTag != 1;
    const std::int32_t low = companded ? 0 : container == 1 ? -128 : container == 2 ? -32768 : -8388608;
    const std::int32_t high = companded ? 255 : -low - 1;

    // Mostly short; some long enough to cross many of the engine's blocks.
    const int frames = index % 10 == 0 ? pick(8000, 60000) : pick(0, 3000);
    const int shape = pick(0, 3);
    const double period = pick(3, 200);
    for (int f = 0; f < frames; ++f) {
        for (int ch = 0; ch < s.channels; ++ch) {
            std::int32_t v = 0;
            switch (shape) {
            case 0:  // noise over the full range
                v = std::uniform_int_distribution<std::int32_t>(low, high)(random);
                break;
            case 1:  // full-scale square wave: overshoot and clamping
                v = (f / static_cast<int>(period)) % 2 ? high : low;
                break;
            case 2:  // a loud sine
                v = static_cast<std::int32_t>(std::lround(high * 0.99 * std::sin(f * 6.2831853 / period + ch)));
                break;
            default:  // extremes and silence at random
                v = std::array<std::int32_t, 5>{low, high, 0, -1, 1}[static_cast<std::size_t>(pick(0, 4))];
                break;
            }
            s.samples.push_back(v);
        }
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.samples.size()) * static_cast<std::uint32_t>(container);
    switch (pick(0, 6)) {
    case 0:  // announces more than the file holds
        s.dataSize = dataBytes + static_cast<std::uint32_t>(pick(1, 5000));
        break;
    case 1:  // bytes after the announced end
        s.dataSize = dataBytes / 2;
        break;
    case 2:  // a trailing partial sample or frame
        s.samples.push_back(high);
        s.dataSize = dataBytes + static_cast<std::uint32_t>(container);
        break;
    case 3:  // 0 or a bound: the samples run to the end of the file, never past a bound
        s.dataSize = std::array<std::uint32_t, 8>{0,          0xFFFFFFFF, 0x7FFFF000, 0x7F000000,
                                                  0x7FFF0000, 0x7FFFFFFF, 0x80000000, 0x7FFFEFFC}[
            static_cast<std::size_t>(pick(0, 7))];
        break;
    default:
        break;
    }
    if (pick(0, 5) == 0)
        s.riffSize = 36;  // the RIFF size no longer matters
    if (pick(0, 5) == 0)
        s.fmtSize = pick(0, 1) ? 18 : 16 + 5000;
    c.rf64 = pick(0, 7) == 0 && s.dataId == "data";

    const float factor = index % 17 == 0 ? (index % 2 ? 0.2f : 5.0f)
                                          : std::uniform_real_distribution<float>(0.2f, 5.0f)(random);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", pick(1, 6), static_cast<double>(factor));
    c.factor = text;
    c.level = pick(1, 4);

    std::ostringstream d;
    d << "case " << index << ": " << s.channels << " ch, " << s.bitsPerSample << " bits, " << frames
      << " frames, tag " << s.formatTag << ", dataSize " << (s.dataSize ? std::to_string(*s.dataSize) : "exact")
      << ", riffSize " << (s.riffSize ? std::to_string(*s.riffSize) : "exact") << ", fmtSize " << s.fmtSize
      << (c.rf64 ? ", RF64" : "") << ", shape " << shape << ", factor " << c.factor << ", level " << c.level;
    c.description = d.str();
    return c;
}

TEST(Exactness, EngineMatchesTheOneSampleAtATimeReference)
{
    TempDir dir;
    const std::string in = dir.Path("in.wav");
    const std::string out = dir.Path("out.wav");
    std::mt19937 random(20240601);
    for (int index = 0; index < 300; ++index) {
        const RandomCase c = MakeCase(random, index);
        SCOPED_TRACE(c.description);
        WriteFile(in, InputOf(c));
        const ReferenceResult expected = ReferenceResample(BuildWave(c.wave), StepForFactor(c.factor.c_str()), c.level);
        const RunResult run = RunVandel({in, out, c.factor, "-lopt", std::to_string(c.level)});
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.err, "");
        std::string lines = "input file " + in + "\noutput file " + out + "\n";
        for (std::int64_t n = 1; n <= expected.progressLines; ++n)
            lines += " " + std::to_string(n) + "\n";
        ASSERT_EQ(run.out, lines);
        const Bytes actual = ReadFile(out);
        ASSERT_EQ(actual.size(), expected.output.size());
        ASSERT_TRUE(actual == expected.output) << "first difference at byte "
                                               << std::mismatch(actual.begin(), actual.end(), expected.output.begin()).first - actual.begin();
    }
}

TEST(Exactness, EveryEnginePathMatchesTheReference)
{
    TempDir dir;
    const std::vector<EnginePath> paths = AllEnginePaths();
    std::mt19937 random(20240601);
    for (int index = 0; index < 300; ++index) {
        const RandomCase c = MakeCase(random, index);
        SCOPED_TRACE(c.description);
        const Bytes input = InputOf(c);
        const double step = StepForFactor(c.factor.c_str());
        const ReferenceResult expected = ReferenceResample(BuildWave(c.wave), step, c.level);
        for (const EnginePath& path : paths) {
            SCOPED_TRACE(path.Name());
            const EngineConversion run = ConvertImage(input, step, c.level, path, dir);
            ASSERT_EQ(run.run.result, PassResult::Done);
            ASSERT_EQ(run.run.progressLines, expected.progressLines);
            ASSERT_EQ(run.output.size(), expected.output.size());
            ASSERT_TRUE(run.output == expected.output)
                << "first difference at byte "
                << std::mismatch(run.output.begin(), run.output.end(), expected.output.begin()).first - run.output.begin();
        }
    }
}

}  // namespace
