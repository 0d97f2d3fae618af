/*
 * Turns the sizes found in the header into a start, a length and a read limit, trying the cases
 * from no data chunk to an open-ended one.
 */
#include "format/sample_span.h"

#include <algorithm>

SampleSpan FindSamples(const WaveInput& wave, std::optional<std::uint64_t> bytesLeft)
{
    const WaveHeader& h = wave.header;
    SampleSpan span;
    span.start = wave.samplesAt;
    if (!wave.dataChunk) {
        const std::uint64_t length = h.riffSize < 36 ? 0 : h.riffSize - 36u;
        const std::uint32_t bytesPerSample = h.bitsPerSample / 8u;
        span.length = length;
        // With several channels this exceeds the length: riffSize 1036 in 16-bit stereo gives
        // length 1000 and limit 500 * 4 = 2000.
        span.limit = bytesPerSample == 0 ? 0 : length / bytesPerSample * (h.channels * bytesPerSample);
        return span;
    }
    const std::uint64_t size = wave.ds64DataSize && h.dataSize == 0xFFFFFFFF ? *wave.ds64DataSize : h.dataSize;
    if (size != 0 && size < kBoundingSize) {
        span.length = size;
        span.limit = size;
        return span;
    }
    // A size of 0 bounds nothing, so it must not win the minimum below.
    const std::uint64_t bound = size == 0 ? UINT64_MAX : size;
    if (bytesLeft) {
        span.length = std::min(bound, *bytesLeft + wave.readAhead.size());
        span.limit = *span.length;
    } else {
        span.limit = bound;
    }
    return span;
}
