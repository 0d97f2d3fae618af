#pragma once
// How interpolated values become sample codes in their containers (1, 2 or
// 3 bytes, bitsPerSample / 8): the 1-byte container is unsigned with 128 as
// its zero level, the others are two's complement little-endian.

#include <cstdint>

// Bounds of w = scale * y + 0.5 for one depth: from the clamp of y to
// +-0.499999, the highest code of the depth and the container's range.
struct SampleCodec {
    double highest;
    double lowest;
};

SampleCodec CodecFor(unsigned bitsPerSample, unsigned bytesPerSample);

// The byte that fills a container with silence.
constexpr std::uint8_t SilenceByte(int bytes) { return bytes == 1 ? 128 : 0; }
