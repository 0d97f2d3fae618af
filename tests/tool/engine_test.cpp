// The engine on inputs that arrive through a pipe, quickly or slowly, and on
// outputs that stop taking bytes, on each of its paths.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include <unistd.h>

#include "engine_harness.h"
#include "reference_resampler.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

// A pipe whose reading end is a stream for the engine; the writing end is
// fed by a thread of the test.
struct Pipe {
    Pipe()
    {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("no pipe");
        reader = fdopen(fds[0], "rb");
        std::setvbuf(reader, nullptr, _IONBF, 0);
        writer = fds[1];
    }
    ~Pipe()
    {
        if (writer >= 0)
            close(writer);
        std::fclose(reader);
    }
    void Write(const std::uint8_t* bytes, std::size_t count)
    {
        while (count > 0) {
            const ssize_t put = write(writer, bytes, count);
            if (put <= 0)
                throw std::runtime_error("pipe write failed");
            bytes += put;
            count -= static_cast<std::size_t>(put);
        }
    }
    void CloseWriter()
    {
        close(writer);
        writer = -1;
    }
    std::FILE* reader;
    int writer;
};

WaveFields Noise(std::uint16_t channels, std::uint16_t bits, int frames, std::uint32_t seed)
{
    WaveFields w;
    w.channels = channels;
    w.bitsPerSample = bits;
    std::mt19937 random(seed);
    const std::int32_t high = bits / 8 == 1 ? 127 : bits / 8 == 2 ? 32767 : 8388607;
    std::uniform_int_distribution<std::int32_t> sample(-high - 1, high);
    for (int k = 0; k < frames * channels; ++k)
        w.samples.push_back(sample(random));
    return w;
}

// Inputs fed through a pipe in pieces of random sizes, so that reads end in
// the middle of samples and frames: the same bytes as the reference, also
// when the input ends in the middle of a frame or before its announced end,
// and when a placeholder data size leaves the length to be learnt at the
// pipe's end (then without progress lines).
TEST(EnginePipe, PiecesOfAnySizeGiveTheReferenceOutput)
{
    struct Case {
        WaveFields wave;
        double step;
        int level;
    };
    std::vector<Case> cases = {
        {Noise(2, 16, 70000, 1), 1.0 / 1.5, 2},
        {Noise(1, 24, 50000, 2), 0.25, 4},
        {Noise(2, 8, 30000, 3), 4.0, 3},
        {Noise(1, 16, 9000, 4), 2.0, 1},
    };
    cases[2].wave.samples.push_back(5);  // ends in the middle of a frame
    cases[3].wave.dataSize = 2 * 12000;  // announces more than arrives
    cases.push_back({Noise(2, 16, 70000, 8), 5.0, 4});
    cases.back().wave.dataSize = 0xFFFFFFFF;
    cases.push_back({Noise(1, 24, 40000, 9), 0.2, 4});
    cases.back().wave.dataSize = 0x7FFFEFFF;
    cases.back().wave.samples.push_back(77);  // and ends in the middle of a frame
    cases.push_back({Noise(2, 8, 30000, 10), 1.0 / 1.5, 1});
    cases.back().wave.dataSize = 0;

    TempDir dir;
    for (const Case& c : cases) {
        const Bytes input = BuildWave(c.wave);
        const ReferenceResult expected = ReferenceResample(input, c.step, c.level);
        for (const EnginePath& path : AllEnginePaths()) {
            SCOPED_TRACE(path.Name() + ", " + std::to_string(c.wave.channels) + " ch " +
                         std::to_string(c.wave.bitsPerSample) + " bits, level " + std::to_string(c.level));
            Pipe pipe;
            std::thread feeder([&] {
                std::mt19937 random(7);
                std::size_t at = 0;
                while (at < input.size()) {
                    const std::size_t piece = std::min<std::size_t>(
                        input.size() - at, std::uniform_int_distribution<std::size_t>(1, 9000)(random));
                    pipe.Write(input.data() + at, piece);
                    at += piece;
                }
                pipe.CloseWriter();
            });
            const std::string out = dir.Path("pipe-out.wav");
            std::FILE* output = std::fopen(out.c_str(), "wb");
            const EngineRun run = RunEngine(pipe.reader, output, c.step, c.level, path);
            feeder.join();
            std::fclose(output);
            EXPECT_EQ(run.result, PassResult::Done);
            const std::uint32_t size = c.wave.dataSize.value_or(1);
            const bool learnt = size == 0 || size >= 0x7FFFE000;
            EXPECT_EQ(run.progressLines, learnt ? 0 : expected.progressLines);
            EXPECT_TRUE(ReadFile(out) == expected.output);
        }
    }
}

// A pipe that delivers 5000 of 20000 mono frames and then pauses: the 24
// progress lines that those frames complete (one every 201 frames) appear
// during the pause, not one more, and the rest follow when the input does.
TEST(EnginePipe, ProgressShowsWhatHasArrivedDuringAPause)
{
    const Bytes input = BuildWave(Noise(1, 16, 20000, 5));
    const std::size_t firstPart = 44 + 2 * 5000;
    TempDir dir;
    for (const EnginePath& path : AllEnginePaths()) {
        SCOPED_TRACE(path.Name());
        Pipe pipe;
        std::mutex mutex;
        std::condition_variable shown;
        std::int64_t lines = 0;
        std::int64_t linesDuringPause = -1;
        std::thread feeder([&] {
            pipe.Write(input.data(), firstPart);
            {
                // Waits for the 24th line (a hang shows as a failure, not a
                // stop), then a little longer, for a 25th that must not come.
                std::unique_lock<std::mutex> lock(mutex);
                shown.wait_for(lock, std::chrono::seconds(10), [&] { return lines >= 24; });
                shown.wait_for(lock, std::chrono::milliseconds(200), [&] { return lines > 24; });
                linesDuringPause = lines;
            }
            pipe.Write(input.data() + firstPart, input.size() - firstPart);
            pipe.CloseWriter();
        });
        const std::string out = dir.Path("slow-out.wav");
        std::FILE* output = std::fopen(out.c_str(), "wb");
        const EngineRun run = RunEngine(pipe.reader, output, 1.0, 2, path, [&](std::int64_t count) {
            std::lock_guard<std::mutex> lock(mutex);
            lines = count;
            shown.notify_all();
        });
        feeder.join();
        std::fclose(output);
        EXPECT_EQ(linesDuringPause, 24);
        const ReferenceResult expected = ReferenceResample(input, 1.0, 2);
        EXPECT_EQ(run.progressLines, expected.progressLines);
        EXPECT_TRUE(ReadFile(out) == expected.output);
    }
}

// An output that takes `room` bytes and then fails every write.
struct LimitedOutput {
    Bytes taken;
    std::size_t room;
};

// A write of nothing is the failure: the stream's write function reports an
// error with 0, never a negative count.
ssize_t TakeUpToRoom(void* cookie, const char* bytes, size_t count)
{
    auto* out = static_cast<LimitedOutput*>(cookie);
    const std::size_t put = std::min(count, out->room - out->taken.size());
    out->taken.insert(out->taken.end(), bytes, bytes + put);
    return static_cast<ssize_t>(put);
}

// A write that fails ends the pass with WriteFailed, wherever it happens:
// within the first block, in the middle, in the padding, at the last byte.
// What was taken is the start of the right output, progress lines shown so
// far are no more than the whole run shows, and nothing hangs. With room for
// everything, the same output takes it all.
TEST(EngineOutput, AWriteFailureEndsThePassAtAnyStage)
{
    WaveFields wave = Noise(2, 16, 60000, 6);
    wave.dataSize = 4 * 100000;  // 40000 frames of padding
    const Bytes input = BuildWave(wave);
    const double step = 1.0 / 1.5;
    const ReferenceResult expected = ReferenceResample(input, step, 2);
    const std::size_t total = expected.output.size();
    const std::size_t unpadded = 44 + static_cast<std::size_t>(60000 * 1.5) * 4;
    TempDir dir;
    for (const EnginePath& path : AllEnginePaths()) {
        for (const std::size_t room : {std::size_t{44}, std::size_t{1000}, total / 3, unpadded + 5000, total - 1, total}) {
            SCOPED_TRACE(path.Name() + ", room for " + std::to_string(room) + " of " + std::to_string(total));
            const std::string in = dir.Path("in.wav");
            WriteFile(in, input);
            std::FILE* inFile = std::fopen(in.c_str(), "rb");
            std::setvbuf(inFile, nullptr, _IONBF, 0);
            LimitedOutput sink{{}, room};
            std::FILE* output = fopencookie(&sink, "wb", {nullptr, TakeUpToRoom, nullptr, nullptr});
            const EngineRun run = RunEngine(inFile, output, step, 2, path);
            const bool closed = std::fclose(output) == 0;
            std::fclose(inFile);
            if (room == total) {
                EXPECT_EQ(run.result, PassResult::Done);
                EXPECT_TRUE(closed);
                EXPECT_EQ(run.progressLines, expected.progressLines);
            } else {
                // A failure that only the final flush meets shows when closing.
                EXPECT_TRUE(run.result == PassResult::WriteFailed || !closed);
                EXPECT_LE(run.progressLines, expected.progressLines);
            }
            ASSERT_LE(sink.taken.size(), total);
            EXPECT_TRUE(std::equal(sink.taken.begin(), sink.taken.end(), expected.output.begin()));
            EXPECT_EQ(sink.taken.size(), room);
        }
    }
}

}  // namespace
