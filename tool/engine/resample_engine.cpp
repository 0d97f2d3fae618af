#include "engine/resample_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "console/console.h"
#include "engine/input_source.h"
#include "engine/output_writer.h"
#include "system/system.h"
#include "engine/worker_pool.h"

namespace {

// Most input bytes taken in one block, and what a block's output is held to,
// about: large blocks for several threads, so that they meet less often; small
// ones for one, so that they stay in its cache.
constexpr std::size_t kReadBytes = 1024 * 1024;
constexpr double kBlockOutputBytes = 512 * 1024;
constexpr std::size_t kSingleReadBytes = 64 * 1024;
constexpr double kSingleBlockOutputBytes = 96 * 1024;
constexpr std::int64_t kHistoryFrames = 4;       // frames before a block that degree 4 reaches back to
constexpr std::int64_t kHistoryMargin = 3;       // frames for the rounding of positions and lengths
constexpr std::int64_t kPieceFrames = 4096;      // output frames that a thread takes at a time
constexpr unsigned kMaxThreads = 8;              // beyond this the pass waits for the disk, not for us
constexpr std::uint32_t kSharedOutputBytes = 1 << 20;  // below this, starting threads costs more than they save
constexpr unsigned kOutputBlocks = 3;            // one filling, one being written, one queued
constexpr std::size_t kPaddingBytes = 65536;

struct PassSetup {
    std::FILE* output;
    const WaveHeader& header;
    std::size_t readBytes;       // most input bytes taken in one block
    std::int64_t pieceFrames;    // output frames that a thread takes at a time
    double step;
    int level;
    std::int64_t frameBytes;
    std::int64_t historyFrames;  // input frames kept before each block
    SampleCodec codec;
    std::uint8_t silence;
    std::int64_t progressStep;   // 0: no progress lines
    bool readAhead;              // the next block is read while one is computed: reads never wait
};

// Input frames kept before each block. When the output length is known, the
// frames that degree 4 reaches back to. When it is learnt as the input goes
// on, the output frames beyond the length of the input so far wait for the
// next block, and their windows reach back further: the canonical copy of N
// frames has room for more than N / step - 1 - 36 / frameBytes output frames,
// so a window that waits begins less than step * (1 + 36 / frameBytes) + 2
// frames before frame N (frame -1 included, when the room is 0).
std::int64_t HistoryFrames(const WaveSizes& sizes, double step)
{
    if (sizes.lengthKnown)
        return kHistoryFrames;
    const double reach = step * (1.0 + 36.0 / sizes.frameBytes);
    return kHistoryFrames + static_cast<std::int64_t>(std::ceil(reach)) + kHistoryMargin;
}

// One block of raw input: the history (the historyFrames frames before the
// block, silence before frame 0), the block, and then the bytes of a frame
// not yet complete.
struct RawBlock {
    std::vector<std::uint8_t> raw;
    std::int64_t first = 0;      // index of the block's first frame
    std::int64_t count = 0;      // whole frames in the block
    std::size_t partial = 0;     // bytes after them
    bool more = true;            // whether the input went on after it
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
    const auto history = static_cast<std::size_t>(s.historyFrames * s.frameBytes);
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
    const auto history = static_cast<std::size_t>(s.historyFrames * s.frameBytes);
    const auto blockBytes = static_cast<std::size_t>(from.count * s.frameBytes);
    std::memcpy(next.raw.data(), from.raw.data() + blockBytes, history);
    std::memcpy(next.raw.data() + history, from.raw.data() + history + blockBytes, from.partial);
    next.first = from.first + from.count;
    next.partial = from.partial;
    ReadBlock(input, s, next);
}

// One pass, in named steps. Who holds which block: `current_` is the input
// block being computed, which the computing threads only read; `next_` is
// the caller's alone, who reads the following block into it while `current_`
// is computed (read-ahead) or after. An output block is the pass's while it
// holds its lease, from Acquire to Submit, and the writer's from then on.
class Pass {
public:
    Pass(InputSource& input, const PassSetup& s, WaveSizes& sizes, SliceKernel kernel, const EngineOptions& options);
    PassResult Run();

private:
    bool LearnLength();
    void SetOutputLength();
    bool ReadsAhead(std::int64_t until) const;
    void Compute(std::int64_t until, bool readAhead);
    void ReadNext();
    void ReportProgress(std::int64_t completed);
    void Pad();
    PassResult Finish();

    InputSource& input_;
    const PassSetup& s_;
    WaveSizes& sizes_;
    const SliceKernel kernel_;
    const std::function<void(std::int64_t)>& progress_;
    WorkerPool pool_;
    std::vector<double> decoded_;
    std::vector<KernelScratch> scratch_;  // one per thread that takes pieces
    OutputWriter writer_;
    RawBlock blocks_[2];
    RawBlock* current_ = &blocks_[0];
    RawBlock* next_ = &blocks_[1];
    std::int64_t outputFrames_ = 0;   // sizes_.outputDataLength / frameBytes
    std::uint64_t outputBytes_ = 0;   // sizes_.outputDataLength: the sample bytes the header announces
    std::int64_t produced_ = 0;  // output frames computed
    std::int64_t nextProgress_;
    std::int64_t progressCount_ = 0;
};

Pass::Pass(InputSource& input, const PassSetup& s, WaveSizes& sizes, SliceKernel kernel,
           const EngineOptions& options)
    : input_(input),
      s_(s),
      sizes_(sizes),
      kernel_(kernel),
      progress_(options.progress),
      pool_(std::max(1u, options.threads) - 1),
      decoded_(2 * ChunkInputFrames(s.step) * pool_.Size()),
      scratch_(pool_.Size()),
      writer_(s.output, kOutputBlocks, pool_.Size() > 1),
      nextProgress_(s.progressStep)
{
    // Each thread's share of the decoded samples.
    const std::size_t share = decoded_.size() / scratch_.size();
    for (std::size_t k = 0; k < scratch_.size(); ++k)
        scratch_[k] = {decoded_.data() + k * share};
    for (RawBlock& b : blocks_)
        b.raw.assign(static_cast<std::size_t>(s.historyFrames * s.frameBytes) + s.readBytes + kRawSlack, s.silence);
    if (sizes_.lengthKnown)
        SetOutputLength();
}

PassResult Pass::Run()
{
    ReadBlock(input_, s_, *current_);
    for (;;) {
        if (!sizes_.lengthKnown && !LearnLength())
            return PassResult::TooLarge;
        const std::int64_t end = current_->first + current_->count;
        const std::int64_t until = std::min(outputFrames_, OutputsBefore(end, produced_, s_));
        const bool readAhead = ReadsAhead(until);
        Compute(until, readAhead);
        // No further whole frame fits: the newest frame of the last one gets
        // no progress check, and no more input is read.
        const bool full = sizes_.lengthKnown && produced_ == outputFrames_;
        ReportProgress(full ? NewestFrame(produced_ - 1, s_) : end);
        if (full)
            return Finish();
        if (writer_.Failed())
            return PassResult::WriteFailed;
        // End of input: the rest is padding.
        if (!current_->more)
            break;
        if (!readAhead)
            ReadNext();
        std::swap(current_, next_);
    }
    Pad();
    return Finish();
}

// An input read to its end: the output's length is that of the canonical
// copy of the sample bytes that have arrived, and once the input has ended
// it is the final one. Output frames beyond it wait. False when the output
// would not fit the 32-bit sizes.
bool Pass::LearnLength()
{
    const RawBlock& b = *current_;
    const auto received = static_cast<std::uint64_t>((b.first + b.count) * s_.frameBytes) + b.partial;
    const std::optional<WaveSizes> sizes = ComputeWaveSizes(s_.header, s_.step, {received, true});
    if (!sizes)
        return false;
    if (!b.more)
        sizes_ = *sizes;
    outputFrames_ = sizes->outputDataLength / s_.frameBytes;
    outputBytes_ = sizes->outputDataLength;
    return true;
}

void Pass::SetOutputLength()
{
    outputFrames_ = sizes_.outputDataLength / s_.frameBytes;
    outputBytes_ = sizes_.outputDataLength;
}

// Read-ahead: only where a read never waits, since one that may wait could
// hold the pass up past the end of its output, or hold back progress lines
// already due; and only while the input and the output go on.
bool Pass::ReadsAhead(std::int64_t until) const
{
    return s_.readAhead && current_->more && (!sizes_.lengthKnown || until < outputFrames_);
}

// Compute: the output frames [produced_, until), whose windows lie in
// `current_` and its history, into an output block that then goes to the
// writer; in pieces that the threads take in turn, while the caller first
// reads `next_` if it reads ahead.
void Pass::Compute(std::int64_t until, bool readAhead)
{
    const auto meanwhile = [&]() noexcept {
        if (readAhead)
            ReadNext();
    };
    if (until == produced_) {
        meanwhile();
        return;
    }
    const std::int64_t from = produced_;
    OutputWriter::Lease block = writer_.Acquire(static_cast<std::size_t>((until - from) * s_.frameBytes));
    std::uint8_t* const out = block.bytes().data();
    const RawBlock& b = *current_;
    const SliceJob whole{b.raw.data(), b.first - s_.historyFrames, from, until, s_.step, s_.codec, out};
    const std::int64_t pieceFrames = s_.pieceFrames;
    const auto pieces = static_cast<unsigned>((until - from + pieceFrames - 1) / pieceFrames);
    pool_.Run(
        pieces,
        [&](unsigned piece, unsigned thread) noexcept {
            SliceJob job = whole;
            job.begin = from + pieceFrames * piece;
            job.end = std::min(until, job.begin + pieceFrames);
            job.out = out + (job.begin - from) * s_.frameBytes;
            kernel_(job, scratch_[thread]);
        },
        meanwhile);
    writer_.Submit(std::move(block));
    produced_ = until;
}

void Pass::ReadNext()
{
    ReadNextBlock(input_, s_, *current_, *next_);
}

// Progress: a line for every due frame below `completed`.
void Pass::ReportProgress(std::int64_t completed)
{
    while (s_.progressStep > 0 && nextProgress_ < completed) {
        nextProgress_ += s_.progressStep;
        progress_(++progressCount_);
    }
}

// Padding: the output filled up to the announced length with the zero level.
// Frames were computed only up to that length, also while it was still being
// learnt, so this is the one step that ends the output at its length.
void Pass::Pad()
{
    std::uint64_t remaining = outputBytes_ - static_cast<std::uint64_t>(produced_ * s_.frameBytes);
    while (remaining > 0 && !writer_.Failed()) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kPaddingBytes));
        OutputWriter::Lease block = writer_.Acquire(piece);
        std::fill(block.bytes().begin(), block.bytes().end(), s_.silence);
        writer_.Submit(std::move(block));
        remaining -= piece;
    }
}

PassResult Pass::Finish()
{
    return writer_.Finish() ? PassResult::Done : PassResult::WriteFailed;
}

}  // namespace

EngineOptions DefaultEngineOptions(const WaveSizes& sizes)
{
    const unsigned cores = sys::CoresAtHand();
    const bool small = sizes.lengthKnown && sizes.outputDataLength < kSharedOutputBytes;
    const unsigned threads = small ? 1 : std::clamp(cores, 1u, kMaxThreads);
    return {threads, BestKernelSet(), console::Progress};
}

PassResult ResampleSamples(std::FILE* input, const std::vector<std::uint8_t>& readAhead, std::FILE* output,
                           const WaveHeader& header, WaveSizes& sizes, double step, int level)
{
    return ResampleSamplesWith(input, readAhead, output, header, sizes, step, level, DefaultEngineOptions(sizes));
}

PassResult ResampleSamplesWith(std::FILE* input, const std::vector<std::uint8_t>& readAhead, std::FILE* output,
                               const WaveHeader& header, WaveSizes& sizes, double step, int level,
                               const EngineOptions& options)
{
    if (level < 1 || level > 4)
        return PassResult::BadLevel;
    if (sizes.lengthKnown && sizes.outputDataLength == 0)
        return PassResult::Done;

    const Container container = ContainerOf(header.formatTag, header.bitsPerSample);
    const bool shared = options.threads > 1;
    const auto readBytes = static_cast<std::size_t>(
        std::clamp(options.blockBytes != 0 ? static_cast<double>(options.blockBytes)
                                           : (shared ? kBlockOutputBytes : kSingleBlockOutputBytes) * step,
                   static_cast<double>(sizes.frameBytes),
                   static_cast<double>(shared ? kReadBytes : kSingleReadBytes)));
    const auto progressStep =
        sizes.lengthKnown ? static_cast<std::int64_t>(static_cast<double>(sizes.progressFrames) / 100.0 + 1.0) : 0;
    const PassSetup s{output,
                      header,
                      readBytes,
                      options.pieceFrames != 0 ? options.pieceFrames : kPieceFrames,
                      step,
                      level,
                      sizes.frameBytes,
                      HistoryFrames(sizes, step),
                      CodecFor(container, header.bitsPerSample),
                      SilenceByte(container),
                      progressStep,
                      !sys::ReadCanWait(input)};
    InputSource source(readAhead, input, sizes.inputLimit);
    return Pass(source, s, sizes, KernelsOf(options.kernels).Find(level, header.channels, container), options).Run();
}
