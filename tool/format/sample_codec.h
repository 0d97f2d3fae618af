#pragma once
// How samples are stored and how interpolated values become sample codes in
// their containers: the 1-byte PCM container is unsigned with 128 as its zero
// level, the 2- and 3-byte ones two's complement little-endian; a companded
// byte (mu-law, A-law) stands for a 16-bit value.

#include <cstdint>

#include "format/companding.h"

// One sample's container, by its storage and its byte count.
enum class Container {
    Pcm8,
    Pcm16,
    Pcm24,
    MuLaw8,
    ALaw8,
};
constexpr int kContainers = 5;

// Tags 7 (mu-law) and 6 (A-law) at 8 bits are companded; every other format
// is read as PCM in bitsPerSample / 8 bytes (1 to 3).
Container ContainerOf(std::uint16_t formatTag, unsigned bitsPerSample);

constexpr int BytesOf(Container c) { return c == Container::Pcm16 ? 2 : c == Container::Pcm24 ? 3 : 1; }
constexpr bool Companded(Container c) { return c == Container::MuLaw8 || c == Container::ALaw8; }

// Bounds of w = scale * y + 0.5 for one depth: from the clamp of y to
// +-0.499999, the highest code of the depth and the container's range. A
// companded container also has its law's tables, and computes as 16 bits.
struct SampleCodec {
    double highest;
    double lowest;
    const LawTables* law = nullptr;
};

SampleCodec CodecFor(Container container, unsigned bitsPerSample);

// The byte that fills a container with silence.
constexpr std::uint8_t SilenceByte(Container c)
{
    return c == Container::MuLaw8 ? ZeroByte(Law::MuLaw) : c == Container::ALaw8 ? ZeroByte(Law::ALaw)
                                                          : c == Container::Pcm8 ? 128 : 0;
}
