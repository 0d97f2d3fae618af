#include "format/wave_header.h"

#include <algorithm>
#include <cstddef>

namespace {

using Bytes = std::vector<std::uint8_t>;

// How far into the input the chunk walk looks.
constexpr std::size_t kWalkWindow = std::size_t{1} << 20;

constexpr ChunkId kFmtId = {'f', 'm', 't', ' '};
constexpr ChunkId kDataId = {'d', 'a', 't', 'a'};
constexpr std::uint16_t kExtensibleTag = 0xFFFE;
// An extensible fmt chunk's sub-format GUID lies at bytes 8 to 23 of its
// extension; its first field (Data1, four bytes) is the format tag that the
// sub-format stands for when that fits a tag.
constexpr std::size_t kSubFormatAt = 16 + 8;  // from the start of the fmt fields
constexpr std::size_t kSubFormatBytes = 16;
constexpr std::size_t kFmtFieldBytes = 16;
constexpr std::size_t kCanonicalFmtFieldsAt = 20;
constexpr std::size_t kChunkHeaderBytes = 8;

// The input read strictly forwards, its first kWalkWindow bytes kept so that
// the chunk walk can look at them again and hand on the ones it passed.
class KeptInput {
public:
    explicit KeptInput(std::FILE* file) : file_(file) {}

    // Up to `count` bytes into `to`; the number read.
    std::size_t Read(std::uint8_t* to, std::size_t count)
    {
        const std::size_t got = std::fread(to, 1, count, file_);
        Keep(to, got);
        return got;
    }

    // Reads and drops up to `count` bytes.
    void Skip(std::uint64_t count)
    {
        std::uint8_t scratch[4096];
        while (count > 0) {
            const std::size_t piece = count < sizeof scratch ? static_cast<std::size_t>(count) : sizeof scratch;
            if (Read(scratch, piece) != piece)
                return;
            count -= piece;
        }
    }

    // Reads on until `end` bytes (at most kWalkWindow) are kept; false when
    // the input ends first.
    bool Reach(std::uint64_t end)
    {
        if (end > kWalkWindow)
            return false;
        if (kept_.size() < end) {
            Bytes more(static_cast<std::size_t>(end) - kept_.size());
            Read(more.data(), more.size());
        }
        return kept_.size() >= end;
    }

    const Bytes& kept() const { return kept_; }
    std::uint64_t consumed() const { return consumed_; }

private:
    void Keep(const std::uint8_t* bytes, std::size_t count)
    {
        const std::size_t room = kWalkWindow - kept_.size();
        kept_.insert(kept_.end(), bytes, bytes + std::min(count, room));
        consumed_ += count;
    }

    std::FILE* file_;
    Bytes kept_;
    std::uint64_t consumed_ = 0;
};

// The little-endian number in the sizeof(Int) bytes at `bytes`.
template <typename Int>
Int LittleEndian(const std::uint8_t* bytes)
{
    Int value = 0;
    for (std::size_t k = sizeof(Int); k-- > 0;)
        value = static_cast<Int>((value << 8) | bytes[k]);
    return value;
}

// One little-endian field as one item: the bytes that are there, zeros above.
template <typename Int>
Int ReadField(KeptInput& input)
{
    std::uint8_t bytes[sizeof(Int)] = {};
    (void)input.Read(bytes, sizeof bytes);
    return LittleEndian<Int>(bytes);
}

ChunkId ReadId(KeptInput& input)
{
    ChunkId id{};
    (void)input.Read(id.data(), id.size());
    return id;
}

template <typename Int>
Int FieldAt(const Bytes& bytes, std::size_t at)
{
    return LittleEndian<Int>(bytes.data() + at);
}

ChunkId IdAt(const Bytes& bytes, std::size_t at)
{
    return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

// The fields formatTag to bitsPerSample of the fmt fields at `at`.
void FmtFieldsAt(const Bytes& bytes, std::size_t at, WaveHeader& h)
{
    h.formatTag = FieldAt<std::uint16_t>(bytes, at);
    h.channels = FieldAt<std::uint16_t>(bytes, at + 2);
    h.sampleRate = FieldAt<std::uint32_t>(bytes, at + 4);
    h.byteRate = FieldAt<std::uint32_t>(bytes, at + 8);
    h.blockAlign = FieldAt<std::uint16_t>(bytes, at + 12);
    h.bitsPerSample = FieldAt<std::uint16_t>(bytes, at + 14);
}

// An extensible tag becomes the tag of its sub-format (the GUID's Data1) when
// the fmt chunk whose fields start at `at` and that is `fmtSize` bytes long
// holds the GUID and Data1 fits 16 bits: a 16-byte fmt chunk has no room for
// the extension, so 0xFFFE there would name nothing. Only the bytes kept count.
void MendExtensibleTag(const Bytes& kept, std::size_t at, std::uint64_t fmtSize, WaveHeader& h)
{
    const std::size_t end = at + kSubFormatAt + kSubFormatBytes;
    if (h.formatTag != kExtensibleTag || fmtSize < kSubFormatAt + kSubFormatBytes || kept.size() < end)
        return;
    const auto data1 = FieldAt<std::uint32_t>(kept, at + kSubFormatAt);
    if (data1 <= 0xFFFF)
        h.formatTag = static_cast<std::uint16_t>(data1);
}

struct FoundChunks {
    std::size_t fmtAt;        // first byte of the fmt chunk's body
    std::uint32_t fmtSize;
    std::uint32_t dataSize;
    std::size_t samplesAt;    // first byte after the data chunk's size field
};

// Walks the chunks from offset 12 for a fmt chunk of at least 16 bytes and a
// data chunk after it, within the first kWalkWindow bytes.
std::optional<FoundChunks> WalkChunks(KeptInput& input)
{
    std::optional<std::size_t> fmtAt;
    std::uint32_t fmtSize = 0;
    std::uint64_t at = 12;
    while (input.Reach(at + kChunkHeaderBytes)) {
        const Bytes& kept = input.kept();
        const auto here = static_cast<std::size_t>(at);
        const ChunkId id = IdAt(kept, here);
        const std::uint32_t size = FieldAt<std::uint32_t>(kept, here + 4);
        const std::size_t body = here + kChunkHeaderBytes;
        if (!fmtAt && id == kFmtId && size >= kFmtFieldBytes) {
            fmtAt = body;
            fmtSize = size;
        } else if (fmtAt && id == kDataId) {
            return FoundChunks{*fmtAt, fmtSize, size, body};
        }
        at = body + std::uint64_t{size} + (size & 1u);
    }
    return std::nullopt;
}

}  // namespace

WaveInput ReadWaveHeader(std::FILE* file)
{
    KeptInput input(file);
    WaveInput result;
    WaveHeader& h = result.header;
    h.riffId = ReadId(input);
    h.riffSize = ReadField<std::uint32_t>(input);
    h.waveId = ReadId(input);
    h.fmtId = ReadId(input);
    h.fmtSize = ReadField<std::uint32_t>(input);
    h.formatTag = ReadField<std::uint16_t>(input);
    h.channels = ReadField<std::uint16_t>(input);
    h.sampleRate = ReadField<std::uint32_t>(input);
    h.byteRate = ReadField<std::uint32_t>(input);
    h.blockAlign = ReadField<std::uint16_t>(input);
    h.bitsPerSample = ReadField<std::uint16_t>(input);
    const std::uint32_t fmtSize = h.fmtSize;
    if (h.fmtSize > kFmtFieldBytes) {
        input.Skip(h.fmtSize - kFmtFieldBytes);
        h.fmtSize = kFmtFieldBytes;
    }
    h.dataId = ReadId(input);
    h.dataSize = ReadField<std::uint32_t>(input);
    MendExtensibleTag(input.kept(), kCanonicalFmtFieldsAt, fmtSize, h);
    std::uint64_t samplesAt = input.consumed();

    result.dataChunk = h.fmtId == kFmtId && h.dataId == kDataId;
    if (!result.dataChunk) {
        if (const std::optional<FoundChunks> found = WalkChunks(input)) {
            // The reading above stopped before the data chunk's body, which
            // lies within the kept bytes: everything read so far is kept.
            h.fmtId = kFmtId;
            h.fmtSize = kFmtFieldBytes;
            FmtFieldsAt(input.kept(), found->fmtAt, h);
            MendExtensibleTag(input.kept(), found->fmtAt, found->fmtSize, h);
            h.dataId = kDataId;
            h.dataSize = found->dataSize;
            samplesAt = found->samplesAt;
            result.dataOffset = static_cast<std::uint32_t>(samplesAt);
            result.dataChunk = true;
        }
    }
    const Bytes& kept = input.kept();
    if (samplesAt < kept.size())
        result.readAhead.assign(kept.begin() + static_cast<std::ptrdiff_t>(samplesAt), kept.end());
    return result;
}

bool IsPlaceholderSize(std::uint32_t dataSize, std::uint32_t frameBytes)
{
    constexpr std::uint32_t kUnknown = 0x7FFFF000;
    return dataSize == 0 || dataSize == 0xFFFFFFFF || dataSize == kUnknown ||
           (frameBytes != 0 && dataSize == kUnknown - kUnknown % frameBytes);
}

SampleData FindSampleData(const WaveInput& wave, std::optional<std::uint64_t> bytesLeft)
{
    const WaveHeader& h = wave.header;
    if (!wave.dataChunk) {
        const std::uint64_t riffEnd = std::uint64_t{h.riffSize} + 8;
        return {riffEnd < wave.dataOffset ? 0 : riffEnd - wave.dataOffset, false};
    }
    if (!IsPlaceholderSize(h.dataSize, h.channels * (h.bitsPerSample / 8u)))
        return {h.dataSize, true};
    if (!bytesLeft)
        return {std::nullopt, true};
    return {*bytesLeft + wave.readAhead.size(), true};
}

std::optional<WaveSizes> ComputeWaveSizes(const WaveHeader& header, double step, const SampleData& data)
{
    WaveSizes s;
    s.bytesPerSample = header.bitsPerSample / 8u;
    s.frameBytes = header.channels * s.bytesPerSample;
    if (!data.length) {
        s.lengthKnown = false;
        s.inputLimit = UINT64_MAX;
        s.outputRiffSize = 0xFFFFFFFF;
        s.outputDataLength = 0xFFFFFFFF;
        return s;
    }
    s.inputDataLength = *data.length;
    s.inputLimit = data.chunk ? s.inputDataLength : s.inputDataLength / s.bytesPerSample * s.frameBytes;
    s.progressFrames = (s.inputDataLength + 36) / s.bytesPerSample / header.channels;
    const double quotient = static_cast<double>(s.inputDataLength) / step;
    if (quotient >= 4294967296.0)
        return std::nullopt;
    const auto scaledLength = static_cast<std::uint32_t>(quotient);
    const std::uint32_t wholeFrames = scaledLength - scaledLength % s.frameBytes;
    // Nothing but the header when no frame lies beyond the 36 bytes taken off.
    s.outputRiffSize = wholeFrames > 36 ? wholeFrames : 36;
    s.outputDataLength = s.outputRiffSize - 36;
    return s;
}

namespace {

template <typename Int>
bool WriteField(std::FILE* output, Int value)
{
    std::uint8_t bytes[sizeof(Int)];
    for (std::size_t k = 0; k < sizeof(Int); ++k)
        bytes[k] = static_cast<std::uint8_t>(value >> (8 * k));
    return std::fwrite(bytes, 1, sizeof(Int), output) == sizeof(Int);
}

bool WriteId(std::FILE* output, const ChunkId& id)
{
    return std::fwrite(id.data(), 1, id.size(), output) == id.size();
}

}  // namespace

bool RewriteWaveSizes(std::FILE* output, const WaveSizes& sizes)
{
    return std::fseek(output, 4, SEEK_SET) == 0 && WriteField(output, sizes.outputRiffSize) &&
           std::fseek(output, 40, SEEK_SET) == 0 && WriteField(output, sizes.outputDataLength) &&
           std::fflush(output) == 0;
}

bool WriteWaveHeader(std::FILE* output, const WaveHeader& header, const WaveSizes& sizes)
{
    return WriteId(output, header.riffId) && WriteField(output, sizes.outputRiffSize) &&
           WriteId(output, header.waveId) && WriteId(output, header.fmtId) &&
           WriteField(output, header.fmtSize) && WriteField(output, header.formatTag) &&
           WriteField(output, header.channels) && WriteField(output, header.sampleRate) &&
           WriteField(output, header.byteRate) && WriteField(output, header.blockAlign) &&
           WriteField(output, header.bitsPerSample) && WriteId(output, header.dataId) &&
           WriteField(output, sizes.outputDataLength);
}
