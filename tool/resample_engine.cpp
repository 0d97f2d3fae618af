#include "resample_engine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "console.h"
#include "frame_lanes.h"
#include "lagrange.h"

namespace {

constexpr std::size_t kBlockFrames = 8192;    // input frames read and decoded at once
constexpr std::size_t kHistoryFrames = 4;     // frames before a block that degree 4 reaches back to
constexpr std::size_t kChunkFrames = 1024;    // output frames interpolated, then encoded and written together
constexpr std::size_t kPaddingBytes = 4096;   // padding written in pieces of this size
constexpr double kClamp = 0.499999;

// The engine computes in sample units: it interpolates the sample values
// themselves, not the values divided by scale = 2^bitsPerSample, and so gets
// scale * y, the product that the encoding forms from the interpolated value
// y, without forming it. Every value is a power of two apart from the one it
// stands for, and such a scaling commutes with each rounding while the values
// stay in the normal range, as these do (no nonzero one comes near 2^-1022),
// so the bits are the same.

// Bounds of w = scale * y + 0.5 for one container width (1, 2 or 3 bytes,
// bitsPerSample / 8): from the clamp, the highest code and the container.
// The 1-byte container is unsigned with 128 as its zero level, the others are
// two's complement little-endian.
struct SampleCodec {
    double highest;
    double lowest;
};

template <int Bytes>
std::int32_t Decode(const std::uint8_t* bytes)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if constexpr (Bytes == 2) {
        // The host's own order is the file's: one load, which vectorises.
        std::int16_t v = 0;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
#endif
    if constexpr (Bytes == 1) {
        return static_cast<std::int32_t>(bytes[0]) - 128;
    } else if constexpr (Bytes == 2) {
        const std::int32_t v = bytes[0] | (bytes[1] << 8);
        return v >= 0x8000 ? v - 0x10000 : v;
    } else {
        const std::int32_t v = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
        return v >= 0x800000 ? v - 0x1000000 : v;
    }
}

template <int Bytes>
void Store(std::int32_t code, std::uint8_t* bytes)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if constexpr (Bytes == 2) {
        // The host's own order is the file's: one store, which vectorises.
        const auto v = static_cast<std::int16_t>(code);
        std::memcpy(bytes, &v, sizeof v);
        return;
    }
#endif
    const auto v = static_cast<std::uint32_t>(Bytes == 1 ? code + 128 : code);
    for (int k = 0; k < Bytes; ++k)
        bytes[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

// Encodes interpolated values u = scale * y: clamp y to +-0.499999,
// w = u + 0.5, then limit w to the highest code and to the container's range
// (so that nothing wraps) and truncate toward zero. The steps from y to w are
// monotonic, so clamping y gives the same w as clamping w at the images of
// the clamp's bounds; and the limits are integers, so limiting before the
// truncation gives the same code as after it. One range thus does it all.
template <int Bytes>
void EncodeSamples(const double* values, std::size_t count, const SampleCodec& codec, std::uint8_t* bytes)
{
    const double lowest = codec.lowest;
    const double highest = codec.highest;
    for (std::size_t k = 0; k < count; ++k) {
        double w = values[k] + 0.5;
        w = w < highest ? w : highest;
        w = w > lowest ? w : lowest;
        Store<Bytes>(static_cast<std::int32_t>(w), bytes + k * Bytes);
    }
}

// The sample bytes: those the header reader took ahead, then the stream.
class SampleInput {
public:
    SampleInput(const std::vector<std::uint8_t>& ahead, std::FILE* file) : ahead_(ahead), file_(file) {}

    // Up to `count` bytes into `to`; fewer only at the end of the input.
    std::size_t Read(std::uint8_t* to, std::size_t count)
    {
        const std::size_t early = std::min(count, ahead_.size() - taken_);
        if (early > 0) {
            std::memcpy(to, ahead_.data() + taken_, early);
            taken_ += early;
        }
        return early == count ? count : early + std::fread(to + early, 1, count - early, file_);
    }

private:
    const std::vector<std::uint8_t>& ahead_;
    std::size_t taken_ = 0;
    std::FILE* file_;
};

bool Write(const std::uint8_t* bytes, std::size_t count, std::FILE* output)
{
    return std::fwrite(bytes, 1, count, output) == count;
}

// Two doubles or two 32-bit integers, one lane per output frame: the
// positions and weights of two output frames are worked out together.
typedef double FramePair __attribute__((vector_size(2 * sizeof(double))));
typedef std::int32_t IndexPair __attribute__((vector_size(2 * sizeof(std::int32_t))));

// Where output frames lie and how they weigh the input frames, for up to
// kChunkFrames output frames, as Locate leaves them for Interpolate.
template <int Level>
struct Chunk {
    std::size_t count = 0;                                     // output frames located
    alignas(16) std::int32_t newest[kChunkFrames];             // newest frame, relative to the origin
    alignas(16) double weight[Level + 1][kChunkFrames];        // weight[k][n]: of frame newest[n] - k
};

// Locates the output frames `next`, `next` + 1, ..., at most `room` of them,
// and stops before the first whose newest frame has not been read (lies at or
// after `end`).
//
// Output frame n lies at position p = n * step, a fresh product each time;
// its newest frame F is the first with F - (Level - 2) > p, that is
// F = floor(p) + Level - 1, and its distances to the nodes F - k are
// p - (F - k) = f - (Level - 1 - k), with f = p - floor(p) exact: the same
// real number, so the same rounding. The positions are taken relative to
// `origin`, a whole frame index at or before every position located here and
// not below 0: q = p - origin is then exact, at least 0 (truncating it takes
// its floor) and small enough for 32 bits.
template <int Level>
void Locate(std::int64_t origin, std::int64_t end, std::int64_t next, std::size_t room, double step, Chunk<Level>& chunk)
{
    using Kernel = FrameLagrange<Level>;
    const double originAt = static_cast<double>(origin);
    const auto limit = static_cast<std::int32_t>(end - origin);  // newest frames lie below it
    const FramePair window = {Level - 1, Level - 1};           // newest - floor(p)

    std::size_t n = 0;
    FramePair count = {static_cast<double>(next), static_cast<double>(next) + 1.0};
    for (; n + 2 <= room; n += 2, count += 2.0) {
        const FramePair q = count * step - originAt;
        const IndexPair floor = __builtin_convertvector(q, IndexPair);
        const IndexPair newest = floor + (Level - 1);
        if (newest[1] >= limit)
            break;
        FramePair weight[Level + 1];
        Kernel::Weights(q - __builtin_convertvector(floor, FramePair), window, weight);
        std::memcpy(chunk.newest + n, &newest, sizeof newest);
        for (int k = 0; k <= Level; ++k)
            std::memcpy(chunk.weight[k] + n, &weight[k], sizeof weight[k]);
    }
    // What the pairs leave, one at a time.
    for (; n < room; ++n) {
        const double q = static_cast<double>(next + static_cast<std::int64_t>(n)) * step - originAt;
        const auto floor = static_cast<std::int32_t>(q);
        if (floor + (Level - 1) >= limit)
            break;
        double weight[Level + 1];
        Kernel::Weights(q - static_cast<double>(floor), double{Level - 1}, weight);
        chunk.newest[n] = floor + (Level - 1);
        for (int k = 0; k <= Level; ++k)
            chunk.weight[k][n] = weight[k];
    }
    chunk.count = n;
}

// The located output frames' values, all channels of a frame together;
// `atOrigin` holds the frame at the origin.
template <int Level, int Channels>
void Interpolate(const Chunk<Level>& chunk, const typename FrameLanes<Channels>::Real* atOrigin, double* values)
{
    using Lanes = FrameLanes<Channels>;
    for (std::size_t n = 0; n < chunk.count; ++n) {
        double weight[Level + 1];
        for (int k = 0; k <= Level; ++k)
            weight[k] = chunk.weight[k][n];
        Lanes::Store(values + n * Channels, FrameLagrange<Level>::Sum(weight, atOrigin + chunk.newest[n]));
    }
}

struct PassSetup {
    SampleInput* input;
    std::FILE* output;
    double step;
    SampleCodec codec;
    std::uint64_t sampleLimit;    // bound for the frame index: inputDataLength / bytesPerSample
    std::uint64_t outputFrames;   // outputDataLength / frameBytes
    std::uint64_t outputBytes;    // outputDataLength: the sample bytes the header announces
    std::int64_t progressStep;
};

template <int Level, int Channels, int Bytes>
PassResult RunPass(const PassSetup& s)
{
    constexpr std::size_t frameBytes = Channels * Bytes;
    using Lanes = FrameLanes<Channels>;
    // Decoded frames: the history, then the block; frame `first` + k is at
    // kHistoryFrames + k. Zeros stand for silence before frame 0.
    std::vector<typename Lanes::Real> frames(kHistoryFrames + kBlockFrames, Lanes::Splat(0.0));
    std::vector<std::uint8_t> raw(kBlockFrames * frameBytes);
    const auto chunk = std::make_unique<Chunk<Level>>();
    std::vector<double> values(kChunkFrames * Channels);  // interpolated, not yet encoded
    std::vector<std::uint8_t> encoded(kChunkFrames * frameBytes);
    const SampleCodec codec = s.codec;
    const double step = s.step;
    const auto outputFrames = static_cast<std::int64_t>(s.outputFrames);

    std::int64_t first = 0;        // index of the block's first frame
    std::int64_t produced = 0;     // output frames computed
    std::int64_t nextProgress = s.progressStep;
    std::int64_t progressCount = 0;

    while (static_cast<std::uint64_t>(first) < s.sampleLimit) {
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(kBlockFrames, s.sampleLimit - static_cast<std::uint64_t>(first)));
        const std::size_t got = s.input->Read(raw.data(), wanted * frameBytes);
        const std::size_t count = got / frameBytes;  // a partial frame gives no output
        for (std::size_t k = 0; k < count; ++k) {
            for (int c = 0; c < Channels; ++c) {
                const std::uint8_t* sample = raw.data() + k * frameBytes + static_cast<std::size_t>(c) * Bytes;
                Lanes::Set(frames[kHistoryFrames + k], c, static_cast<double>(Decode<Bytes>(sample)));
            }
        }

        // Every output frame whose newest frame lies in this block, in chunks.
        // Frame `first` lies at kHistoryFrames, and every output frame left
        // to do lies beyond frame first - kHistoryFrames, the origin.
        const std::int64_t end = first + static_cast<std::int64_t>(count);
        const std::int64_t origin = first == 0 ? 0 : first - static_cast<std::int64_t>(kHistoryFrames);
        const auto* atOrigin = frames.data() + (origin - first + static_cast<std::int64_t>(kHistoryFrames));
        std::int64_t completed = end;  // frames that also had their progress check
        bool full = false;
        for (;;) {
            const auto room = static_cast<std::size_t>(std::min<std::int64_t>(kChunkFrames, outputFrames - produced));
            Locate<Level>(origin, end, produced, room, step, *chunk);
            Interpolate<Level, Channels>(*chunk, atOrigin, values.data());
            const std::size_t n = chunk->count;
            EncodeSamples<Bytes>(values.data(), n * Channels, codec, encoded.data());
            if (!Write(encoded.data(), n * frameBytes, s.output))
                return PassResult::WriteFailed;
            produced += static_cast<std::int64_t>(n);
            // No further whole frame fits: the newest frame of the last one
            // gets no progress check.
            if (produced == outputFrames) {
                completed = static_cast<std::int64_t>(static_cast<double>(produced - 1) * step) + (Level - 1);
                full = true;
                break;
            }
            if (n < room)
                break;  // the next output frame needs a later block
        }

        while (nextProgress < completed) {
            nextProgress += s.progressStep;
            console::Progress(++progressCount);
        }
        if (full)
            return PassResult::Done;
        if (got < wanted * frameBytes)
            break;  // end of input
        // The block's last frames become the history of the next one.
        std::copy(frames.begin() + static_cast<std::ptrdiff_t>(count),
                  frames.begin() + static_cast<std::ptrdiff_t>(count + kHistoryFrames), frames.begin());
        first = end;
    }

    // Padding up to the announced length with the zero level.
    const std::vector<std::uint8_t> zeros(kPaddingBytes, Bytes == 1 ? 128 : 0);
    std::uint64_t remaining = s.outputBytes - static_cast<std::uint64_t>(produced) * frameBytes;
    while (remaining > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kPaddingBytes));
        if (!Write(zeros.data(), piece, s.output))
            return PassResult::WriteFailed;
        remaining -= piece;
    }
    return PassResult::Done;
}

template <int Level, int Channels>
PassResult ForContainer(std::uint32_t bytesPerSample, const PassSetup& s)
{
    switch (bytesPerSample) {
    case 1:
        return RunPass<Level, Channels, 1>(s);
    case 2:
        return RunPass<Level, Channels, 2>(s);
    default:
        return RunPass<Level, Channels, 3>(s);
    }
}

template <int Level>
PassResult ForChannels(std::uint16_t channels, std::uint32_t bytesPerSample, const PassSetup& s)
{
    return channels == 1 ? ForContainer<Level, 1>(bytesPerSample, s) : ForContainer<Level, 2>(bytesPerSample, s);
}

}  // namespace

PassResult ResampleSamples(std::FILE* input, const std::vector<std::uint8_t>& readAhead, std::FILE* output,
                           const WaveHeader& header, const WaveSizes& sizes, double step, int level)
{
    if (level < 1 || level > 4)
        return PassResult::BadLevel;
    if (sizes.outputDataLength == 0)
        return PassResult::Done;

    const double scale = static_cast<double>(std::int64_t{1} << header.bitsPerSample);
    const std::int32_t highest = (std::int32_t{1} << (header.bitsPerSample - 1)) - 1;
    const std::int32_t containerHighest = (std::int32_t{1} << (8 * sizes.bytesPerSample - 1)) - 1;
    const std::uint32_t frames = header.riffSize / sizes.bytesPerSample / header.channels;
    SampleInput samples(readAhead, input);
    PassSetup s{&samples,
                output,
                step,
                {std::min(scale * kClamp + 0.5, static_cast<double>(std::min(highest, containerHighest))),
                 std::max(scale * -kClamp + 0.5, static_cast<double>(-containerHighest - 1))},
                sizes.inputDataLength / sizes.bytesPerSample,
                sizes.outputDataLength / sizes.frameBytes,
                sizes.outputDataLength,
                static_cast<std::int64_t>(static_cast<double>(frames) / 100.0 + 1.0)};
    switch (level) {
    case 1:
        return ForChannels<1>(header.channels, sizes.bytesPerSample, s);
    case 2:
        return ForChannels<2>(header.channels, sizes.bytesPerSample, s);
    case 3:
        return ForChannels<3>(header.channels, sizes.bytesPerSample, s);
    default:
        return ForChannels<4>(header.channels, sizes.bytesPerSample, s);
    }
}
