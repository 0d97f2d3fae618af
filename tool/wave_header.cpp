/*
 * Reads a WAV header field by field, derives the input and output lengths for a given step, and
 * writes the output's header. The header read feeds the size computation, and both results feed
 * the writer. Reading only moves forward, without seeking, and reports no failure: fields that the
 * input ends before keep zero bytes.
 */
#include "wave_header.h"

#include <cstddef>

namespace {

// One little-endian field as one item: the bytes that are there, zeros above.
template <typename Int>
Int ReadField(std::FILE* input)
{
    std::uint8_t bytes[sizeof(Int)] = {};
    (void)std::fread(bytes, 1, sizeof(Int), input);
    Int value = 0;
    // Highest byte first: 24 08 00 00 (hex) gives 0x0824 = 2084.
    for (std::size_t k = sizeof(Int); k-- > 0;)
        value = static_cast<Int>((value << 8) | bytes[k]);
    return value;
}

ChunkId ReadId(std::FILE* input)
{
    ChunkId id{};
    (void)std::fread(id.data(), 1, id.size(), input);
    return id;
}

void SkipBytes(std::FILE* input, std::uint32_t count)
{
    std::uint8_t scratch[4096];
    while (count > 0) {
        const std::size_t chunk = count < sizeof scratch ? count : sizeof scratch;
        // At the end of the input, going on would repeat futile reads, up to about a million for
        // the largest count.
        if (std::fread(scratch, 1, chunk, input) != chunk)
            return;
        count -= static_cast<std::uint32_t>(chunk);
    }
}

template <typename Int>
bool WriteField(std::FILE* output, Int value)
{
    std::uint8_t bytes[sizeof(Int)];
    // Shifting gives little-endian order whatever the host's own byte order.
    for (std::size_t k = 0; k < sizeof(Int); ++k)
        bytes[k] = static_cast<std::uint8_t>(value >> (8 * k));
    return std::fwrite(bytes, 1, sizeof(Int), output) == sizeof(Int);
}

bool WriteId(std::FILE* output, const ChunkId& id)
{
    return std::fwrite(id.data(), 1, id.size(), output) == id.size();
}

}  // namespace

WaveHeader ReadWaveHeader(std::FILE* input)
{
    WaveHeader h;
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
    // The output carries no format extension, so its bytes are dropped and the size written must
    // say 16.
    if (h.fmtSize > 16) {
        SkipBytes(input, h.fmtSize - 16);
        h.fmtSize = 16;
    }
    h.dataId = ReadId(input);
    h.dataSize = ReadField<std::uint32_t>(input);
    return h;
}

// With riffSize 2036, step 2 and 4-byte frames: 2000 input bytes, 1000 scaled, outputRiffSize
// 1000, outputDataLength 964. The header's dataSize plays no part.
std::optional<WaveSizes> ComputeWaveSizes(const WaveHeader& header, double step)
{
    WaveSizes s;
    s.bytesPerSample = header.bitsPerSample / 8u;
    s.frameBytes = header.channels * s.bytesPerSample;
    // Below 36 the unsigned subtraction would wrap to a huge length.
    s.inputDataLength = header.riffSize < 36 ? 0 : header.riffSize - 36;
    const double quotient = static_cast<double>(s.inputDataLength) / step;
    // From 2^32 on, the conversion to 32 bits below would be undefined.
    if (quotient >= 4294967296.0)
        return std::nullopt;
    const auto scaledLength = static_cast<std::uint32_t>(quotient);
    const std::uint32_t wholeFrames = scaledLength - scaledLength % s.frameBytes;
    // Nothing but the header when no frame lies beyond the 36 bytes taken off.
    s.outputRiffSize = wholeFrames > 36 ? wholeFrames : 36;
    s.outputDataLength = s.outputRiffSize - 36;
    return s;
}

bool WriteWaveHeader(std::FILE* output, const WaveHeader& header, const WaveSizes& sizes)
{
    // Stops at the first failed write; the rate fields go out as read.
    return WriteId(output, header.riffId) && WriteField(output, sizes.outputRiffSize) &&
           WriteId(output, header.waveId) && WriteId(output, header.fmtId) &&
           WriteField(output, header.fmtSize) && WriteField(output, header.formatTag) &&
           WriteField(output, header.channels) && WriteField(output, header.sampleRate) &&
           WriteField(output, header.byteRate) && WriteField(output, header.blockAlign) &&
           WriteField(output, header.bitsPerSample) && WriteId(output, header.dataId) &&
           WriteField(output, sizes.outputDataLength);
}
