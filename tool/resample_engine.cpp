#include "resample_engine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "console.h"
#include "frame_lanes.h"
#include "lagrange.h"

namespace {

constexpr std::size_t kBlockFrames = 8192;    // input frames read and decoded at once
constexpr std::size_t kHistoryFrames = 4;     // frames before a block that degree 4 reaches back to
constexpr std::size_t kChunkFrames = 1024;    // output frames interpolated, then encoded together
constexpr std::size_t kOutputBytes = 65536;   // output written in blocks of this size
constexpr double kClamp = 0.499999;

// Sample codes of one container width (1, 2 or 3 bytes, bitsPerSample / 8).
// The 1-byte container is unsigned with 128 as its zero level, the others are
// two's complement little-endian.
struct SampleCodec {
    double scale;       // 2^bitsPerSample
    double normaliser;  // 1 / scale, exact
    double highest;     // bound of w = scale * y + 0.5: from the clamp, the highest code, the container
    double lowest;      // the same from below
};

template <int Bytes>
std::int32_t Decode(const std::uint8_t* bytes)
{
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

// Encodes interpolated values y: clamp y to +-0.499999, u = scale * y,
// w = u + 0.5, then limit w to the highest code and to the container's range
// (so that nothing wraps) and truncate toward zero. The steps from y to w are
// monotonic, so clamping y gives the same w as clamping w at the images of
// the clamp's bounds; and the limits are integers, so limiting before the
// truncation gives the same code as after it. One range thus does it all.
template <int Bytes>
void EncodeSamples(const double* values, std::size_t count, const SampleCodec& codec, std::uint8_t* bytes)
{
    const double scale = codec.scale;
    const double lowest = codec.lowest;
    const double highest = codec.highest;
    for (std::size_t k = 0; k < count; ++k) {
        const double u = scale * values[k];
        double w = u + 0.5;
        w = w < highest ? w : highest;
        w = w > lowest ? w : lowest;
        Store<Bytes>(static_cast<std::int32_t>(w), bytes + k * Bytes);
    }
}

// Collects output bytes and writes them to the file a block at a time.
class OutputBlock {
public:
    explicit OutputBlock(std::FILE* file) : file_(file), bytes_(kOutputBytes) {}

    // Room for `count` bytes (at most kOutputBytes), or null when writing
    // out the full block failed.
    std::uint8_t* Reserve(std::size_t count)
    {
        if (used_ + count > bytes_.size() && !Flush())
            return nullptr;
        std::uint8_t* room = bytes_.data() + used_;
        used_ += count;
        return room;
    }

    bool Flush()
    {
        const std::size_t count = used_;
        used_ = 0;
        return std::fwrite(bytes_.data(), 1, count, file_) == count;
    }

private:
    std::FILE* file_;
    std::vector<std::uint8_t> bytes_;
    std::size_t used_ = 0;
};

struct PassSetup {
    std::FILE* input;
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
    std::vector<double> values(kChunkFrames * Channels);  // interpolated, not yet encoded
    OutputBlock out(s.output);
    const SampleCodec codec = s.codec;
    const double step = s.step;
    const auto outputFrames = static_cast<std::int64_t>(s.outputFrames);

    std::int64_t first = 0;        // index of the block's first frame
    std::int64_t produced = 0;     // output frames computed
    double position = 0.0;         // produced * step: where the next output frame lies
    double following = 0.0;        // the number of the next output frame (exact as a double)
    std::int64_t nextProgress = s.progressStep;
    std::int64_t progressCount = 0;

    while (static_cast<std::uint64_t>(first) < s.sampleLimit) {
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(kBlockFrames, s.sampleLimit - static_cast<std::uint64_t>(first)));
        const std::size_t got = std::fread(raw.data(), 1, wanted * frameBytes, s.input);
        const std::size_t count = got / frameBytes;  // a partial frame gives no output
        for (std::size_t k = 0; k < count; ++k) {
            for (int c = 0; c < Channels; ++c) {
                const std::uint8_t* sample = raw.data() + k * frameBytes + static_cast<std::size_t>(c) * Bytes;
                Lanes::Set(frames[kHistoryFrames + k], c, static_cast<double>(Decode<Bytes>(sample)) * codec.normaliser);
            }
        }

        // Every output frame whose newest frame lies in this block, in
        // chunks. The frame F is the newest for position p from the first F
        // with F - (Level - 2) > p on, that is F = floor(p) + Level - 1.
        const std::int64_t end = first + static_cast<std::int64_t>(count);
        std::int64_t completed = end;  // frames that also had their progress check
        bool full = false;
        for (;;) {
            const auto room = static_cast<std::size_t>(std::min<std::int64_t>(kChunkFrames, outputFrames - produced));
            std::size_t n = 0;
            std::int64_t newest = 0;
            while (n < room) {
                newest = static_cast<std::int64_t>(position) + (Level - 1);
                if (newest >= end)
                    break;
                Lanes::Store(values.data() + n * Channels,
                             FrameLagrange<Level, typename Lanes::Real>::Evaluate(
                                 newest, position, frames.data() + kHistoryFrames + static_cast<std::size_t>(newest - first)));
                ++n;
                following += 1.0;
                position = following * step;
            }
            std::uint8_t* bytes = out.Reserve(n * frameBytes);
            if (bytes == nullptr)
                return PassResult::WriteFailed;
            EncodeSamples<Bytes>(values.data(), n * Channels, codec, bytes);
            produced += static_cast<std::int64_t>(n);
            // No further whole frame fits: the newest frame of the last one
            // gets no progress check.
            if (produced == outputFrames) {
                completed = newest;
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
            return out.Flush() ? PassResult::Done : PassResult::WriteFailed;
        if (got < wanted * frameBytes)
            break;  // end of input
        // The block's last frames become the history of the next one.
        std::copy(frames.begin() + static_cast<std::ptrdiff_t>(count),
                  frames.begin() + static_cast<std::ptrdiff_t>(count + kHistoryFrames), frames.begin());
        first = end;
    }

    // Padding up to the announced length with the zero level.
    const std::uint8_t zero = Bytes == 1 ? 128 : 0;
    std::uint64_t remaining = s.outputBytes - static_cast<std::uint64_t>(produced) * frameBytes;
    while (remaining > 0) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kOutputBytes));
        std::uint8_t* room = out.Reserve(chunk);
        if (room == nullptr)
            return PassResult::WriteFailed;
        std::memset(room, zero, chunk);
        remaining -= chunk;
    }
    return out.Flush() ? PassResult::Done : PassResult::WriteFailed;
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

PassResult ResampleSamples(std::FILE* input, std::FILE* output, const WaveHeader& header,
                           const WaveSizes& sizes, double step, int level)
{
    if (level < 1 || level > 4)
        return PassResult::BadLevel;
    if (sizes.outputDataLength == 0)
        return PassResult::Done;

    const double scale = static_cast<double>(std::int64_t{1} << header.bitsPerSample);
    const std::int32_t highest = (std::int32_t{1} << (header.bitsPerSample - 1)) - 1;
    const std::int32_t containerHighest = (std::int32_t{1} << (8 * sizes.bytesPerSample - 1)) - 1;
    const std::uint32_t frames = header.riffSize / sizes.bytesPerSample / header.channels;
    PassSetup s{input,
                output,
                step,
                {scale, 1.0 / scale,
                 std::min(scale * kClamp + 0.5, static_cast<double>(std::min(highest, containerHighest))),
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
