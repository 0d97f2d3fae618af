#include "resample_engine.h"

#include <algorithm>
#include <cstring>

#include "console.h"
#include "input_source.h"
#include "output_writer.h"
#include "system.h"
#include "worker_pool.h"

namespace {

// Most input bytes taken in one block, and what a block's output is held to,
// about: large blocks for several threads, so that they meet less often; small
// ones for one, so that they stay in its cache.
constexpr std::size_t kReadBytes = 1024 * 1024;
constexpr double kBlockOutputBytes = 512 * 1024;
constexpr std::size_t kSingleReadBytes = 64 * 1024;
constexpr double kSingleBlockOutputBytes = 96 * 1024;
constexpr std::int64_t kHistoryFrames = 4;       // frames before a block that degree 4 reaches back to
constexpr std::int64_t kPieceFrames = 4096;      // output frames that a thread takes at a time
constexpr unsigned kMaxThreads = 8;              // beyond this the pass waits for the disk, not for us
constexpr std::uint32_t kSharedOutputBytes = 1 << 20;  // below this, starting threads costs more than they save
constexpr unsigned kOutputBlocks = 3;            // one filling, one being written, one queued
constexpr std::size_t kPaddingBytes = 65536;

struct PassSetup {
    std::FILE* output;
    std::size_t readBytes;       // most input bytes taken in one block
    double step;
    int level;
    std::int64_t frameBytes;
    SampleCodec codec;
    std::uint8_t silence;
    std::int64_t outputFrames;   // outputDataLength / frameBytes
    std::uint64_t outputBytes;   // outputDataLength: the sample bytes the header announces
    std::int64_t progressStep;
    bool readAhead;              // the next block is read while one is computed: reads never wait
};

// One block of raw input: the history (the block's kHistoryFrames frames
// before it, silence before frame 0), the block, and then the bytes of a
// frame not yet complete.
struct RawBlock {
    std::vector<std::uint8_t> raw;
    std::int64_t first = 0;      // index of the block's first frame
    std::int64_t count = 0;      // whole frames in the block
    std::size_t partial = 0;     // bytes after them
    bool more = true;            // whether the input went on after it
};

// Where the pass stands between two blocks.
struct PassState {
    std::int64_t produced = 0;   // output frames computed
    std::int64_t nextProgress = 0;
    std::int64_t progressCount = 0;
};

// The newest input frame of output frame n's window.
std::int64_t NewestFrame(std::int64_t n, const PassSetup& s)
{
    return static_cast<std::int64_t>(static_cast<double>(n) * s.step) + s.level - 1;
}

// The first output frame from `from` on whose newest frame lies at or after
// `end`: an estimate, then corrected with the positions themselves.
std::int64_t OutputsBefore(std::int64_t end, std::int64_t from, const PassSetup& s)
{
    const auto estimate = static_cast<std::int64_t>(static_cast<double>(end - s.level + 1) / s.step);
    std::int64_t n = std::max(from, estimate);
    while (n > from && NewestFrame(n - 1, s) >= end)
        --n;
    while (NewestFrame(n, s) < end)
        ++n;
    return n;
}

// Takes the block's frames after its history and partial frame: at least one
// whole frame unless the input ends, which `b.more` then tells (the block may
// still hold frames).
void ReadBlock(InputSource& input, const PassSetup& s, RawBlock& b)
{
    const auto history = static_cast<std::size_t>(kHistoryFrames * s.frameBytes);
    const auto frameBytes = static_cast<std::size_t>(s.frameBytes);
    std::size_t have = b.partial;
    do {
        const std::size_t got = input.Read(b.raw.data() + history + have, s.readBytes - have);
        if (got == 0) {
            b.more = false;
            break;
        }
        have += got;
    } while (have < frameBytes);
    b.count = static_cast<std::int64_t>(have / frameBytes);
    b.partial = have % frameBytes;  // at the end of the input: samples that produce no output
}

// The block after `from` begins with its last frames as history and the
// bytes of its incomplete frame, and is then read.
void ReadNextBlock(InputSource& input, const PassSetup& s, const RawBlock& from, RawBlock& next)
{
    const auto history = static_cast<std::size_t>(kHistoryFrames * s.frameBytes);
    const auto blockBytes = static_cast<std::size_t>(from.count * s.frameBytes);
    std::memcpy(next.raw.data(), from.raw.data() + blockBytes, history);
    std::memcpy(next.raw.data() + history, from.raw.data() + history + blockBytes, from.partial);
    next.first = from.first + from.count;
    next.partial = from.partial;
    ReadBlock(input, s, next);
}

// The output frames [from, until), whose windows lie in the block and its
// history, into `out`: in pieces that the threads take in turn, while the
// calling thread first runs `meanwhile`.
void ComputeOutput(std::int64_t from, std::int64_t until, const PassSetup& s, const RawBlock& b,
                   SliceKernel kernel, WorkerPool& pool, const std::vector<KernelScratch>& scratch,
                   std::uint8_t* out, const std::function<void()>& meanwhile)
{
    const SliceJob whole{b.raw.data(), b.first - kHistoryFrames, from, until, s.step, s.codec, out};
    const auto pieces = static_cast<unsigned>((until - from + kPieceFrames - 1) / kPieceFrames);
    pool.Run(
        pieces,
        [&](unsigned piece, unsigned thread) {
            SliceJob job = whole;
            job.begin = from + kPieceFrames * piece;
            job.end = std::min(until, job.begin + kPieceFrames);
            job.out = out + (job.begin - from) * s.frameBytes;
            kernel(job, scratch[thread]);
        },
        meanwhile);
}

// A progress line for every due frame below `completed`.
void ReportProgress(std::int64_t completed, const PassSetup& s, PassState& p,
                    const std::function<void(std::int64_t)>& progress)
{
    while (p.nextProgress < completed) {
        p.nextProgress += s.progressStep;
        progress(++p.progressCount);
    }
}

// Fills the output up to the announced length with the zero level.
void Pad(const PassSetup& s, const PassState& p, OutputWriter& writer)
{
    std::uint64_t remaining = s.outputBytes - static_cast<std::uint64_t>(p.produced * s.frameBytes);
    while (remaining > 0 && !writer.Failed()) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kPaddingBytes));
        std::vector<std::uint8_t>& block = writer.Acquire(piece);
        std::fill(block.begin(), block.end(), s.silence);
        writer.Submit();
        remaining -= piece;
    }
}

PassResult RunPass(InputSource& input, const PassSetup& s, SliceKernel kernel, const EngineOptions& options)
{
    PassState p;
    p.nextProgress = s.progressStep;
    // The block being computed, and the next one.
    RawBlock blocks[2];
    for (RawBlock& b : blocks)
        b.raw.assign(static_cast<std::size_t>(kHistoryFrames * s.frameBytes) + s.readBytes + kRawSlack, s.silence);
    RawBlock* block = &blocks[0];
    RawBlock* next = &blocks[1];

    WorkerPool pool(std::max(1u, options.threads) - 1);
    const std::size_t scratchDoubles = 2 * ChunkInputFrames(s.step);
    std::vector<double> decoded(scratchDoubles * pool.Size());
    std::vector<KernelScratch> scratch(pool.Size());
    for (std::size_t k = 0; k < scratch.size(); ++k)
        scratch[k] = {decoded.data() + k * scratchDoubles};
    OutputWriter writer(s.output, kOutputBlocks, pool.Size() > 1);

    ReadBlock(input, s, *block);
    for (;;) {
        const std::int64_t end = block->first + block->count;
        const std::int64_t until = std::min(s.outputFrames, OutputsBefore(end, p.produced, s));
        // Reading ahead where a read may wait could hold the pass up past
        // the end of its output, or hold back progress lines already due.
        const bool ahead = s.readAhead && block->more && until < s.outputFrames;
        const std::function<void()> readNext = [&] {
            if (ahead)
                ReadNextBlock(input, s, *block, *next);
        };
        if (until > p.produced) {
            std::vector<std::uint8_t>& out = writer.Acquire(static_cast<std::size_t>((until - p.produced) * s.frameBytes));
            ComputeOutput(p.produced, until, s, *block, kernel, pool, scratch, out.data(), readNext);
            writer.Submit();
            p.produced = until;
        } else {
            readNext();
        }
        // No further whole frame fits: the newest frame of the last one gets
        // no progress check, and no more input is read.
        const bool full = p.produced == s.outputFrames;
        ReportProgress(full ? NewestFrame(p.produced - 1, s) : end, s, p, options.progress);
        if (full)
            return writer.Finish() ? PassResult::Done : PassResult::WriteFailed;
        if (writer.Failed())
            return PassResult::WriteFailed;
        if (!block->more)
            break;
        if (!ahead)
            ReadNextBlock(input, s, *block, *next);
        std::swap(block, next);
    }
    Pad(s, p, writer);
    return writer.Finish() ? PassResult::Done : PassResult::WriteFailed;
}

}  // namespace

EngineOptions DefaultEngineOptions(const WaveSizes& sizes)
{
    const unsigned cores = sys::CoresAtHand();
    const unsigned threads = sizes.outputDataLength < kSharedOutputBytes ? 1 : std::clamp(cores, 1u, kMaxThreads);
    return {threads, BestKernelSet(), console::Progress};
}

PassResult ResampleSamples(std::FILE* input, const std::vector<std::uint8_t>& readAhead, std::FILE* output,
                           const WaveHeader& header, const WaveSizes& sizes, double step, int level)
{
    return ResampleSamplesWith(input, readAhead, output, header, sizes, step, level, DefaultEngineOptions(sizes));
}

PassResult ResampleSamplesWith(std::FILE* input, const std::vector<std::uint8_t>& readAhead, std::FILE* output,
                               const WaveHeader& header, const WaveSizes& sizes, double step, int level,
                               const EngineOptions& options)
{
    if (level < 1 || level > 4)
        return PassResult::BadLevel;
    if (sizes.outputDataLength == 0)
        return PassResult::Done;

    const auto bytes = static_cast<int>(sizes.bytesPerSample);
    const std::uint32_t frames = header.riffSize / sizes.bytesPerSample / header.channels;
    const bool shared = options.threads > 1;
    const auto readBytes = static_cast<std::size_t>(
        std::clamp((shared ? kBlockOutputBytes : kSingleBlockOutputBytes) * step,
                   static_cast<double>(sizes.frameBytes),
                   static_cast<double>(shared ? kReadBytes : kSingleReadBytes)));
    const PassSetup s{output,
                      readBytes,
                      step,
                      level,
                      sizes.frameBytes,
                      CodecFor(header.bitsPerSample, sizes.bytesPerSample),
                      SilenceByte(bytes),
                      sizes.outputDataLength / sizes.frameBytes,
                      sizes.outputDataLength,
                      static_cast<std::int64_t>(static_cast<double>(frames) / 100.0 + 1.0),
                      !sys::ReadCanWait(input)};
    const std::uint64_t sampleLimit = sizes.inputDataLength / sizes.bytesPerSample;
    InputSource source(readAhead, input, sampleLimit * sizes.frameBytes);
    return RunPass(source, s, KernelsOf(options.kernels).Find(level, header.channels, bytes), options);
}
