/*
 * Converts between 16-bit values and mu-law or A-law bytes by shifts and masks, a segment and four
 * mantissa bits per byte. MakeTables runs that arithmetic over every possible input once, and
 * TablesOf hands out the results for lookup.
 */
#include "format/companding.h"

#include <algorithm>

namespace {

// The highest magnitude of each segment, mu-law's after its bias of 33.
constexpr std::int32_t kMuLawSegmentEnds[8] = {0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF, 0x1FFF};
constexpr std::int32_t kALawSegmentEnds[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};

// The first segment that holds `magnitude`; 8 when none does.
int SegmentOf(const std::int32_t (&ends)[8], std::int32_t magnitude)
{
    return static_cast<int>(std::find_if(ends, ends + 8, [&](std::int32_t end) { return magnitude <= end; }) - ends);
}

std::int16_t DecodeMuLaw(std::uint8_t byte)
{
    // Mu-law bytes are stored inverted: 0x00 gives u = 0xFF, t = 252 << 7 = 32256 and so -32124.
    const std::int32_t u = ~byte & 0xFF;
    const std::int32_t t = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
    return static_cast<std::int16_t>(u & 0x80 ? 0x84 - t : t - 0x84);
}

std::int16_t DecodeALaw(std::uint8_t byte)
{
    const std::int32_t a = byte ^ 0x55;
    std::int32_t t = (a & 0x0F) << 4;
    const std::int32_t segment = (a & 0x70) >> 4;
    // Segment 0 has the same step as segment 1, so it gets no leading bit and no shift, only the
    // half step: 0xD5 decodes to 8, not 0.
    if (segment == 0)
        t += 8;
    else
        t = (t + 0x108) << (segment - 1);
    return static_cast<std::int16_t>(a & 0x80 ? t : -t);
}

std::uint8_t EncodeMuLaw(std::int16_t value)
{
    std::int32_t p = value >> 2;  // arithmetic shift
    std::int32_t mask = 0xFF;
    if (p < 0) {
        p = -p;
        mask = 0x7F;
    }
    // The cap lets p reach 8192, one above the last segment end, so 32767 takes the branch for
    // segment 8 and gives 0x80. 1000 gives p = 283, segment 3, mantissa 1, byte 0xCE.
    p = std::min(p, std::int32_t{8159}) + 33;
    const int segment = SegmentOf(kMuLawSegmentEnds, p);
    if (segment == 8)
        return static_cast<std::uint8_t>(0x7F ^ mask);
    return static_cast<std::uint8_t>(((segment << 4) | ((p >> (segment + 1)) & 0x0F)) ^ mask);
}

std::uint8_t EncodeALaw(std::int16_t value)
{
    std::int32_t p = value >> 3;  // arithmetic shift
    std::int32_t mask = 0xD5;
    if (p < 0) {
        mask = 0x55;
        // The extra 1 keeps -32768 at 4095, within the last segment.
        p = -p - 1;
    }
    const int segment = SegmentOf(kALawSegmentEnds, p);
    if (segment == 8)
        return static_cast<std::uint8_t>(0x7F ^ mask);
    const std::int32_t mantissa = (segment < 2 ? p >> 1 : p >> segment) & 0x0F;
    return static_cast<std::uint8_t>(((segment << 4) | mantissa) ^ mask);
}

LawTables MakeTables(Law law)
{
    LawTables t{};
    for (int b = 0; b < 256; ++b)
        t.decode[b] = Decode(law, static_cast<std::uint8_t>(b));
    // The counter is an int because a 16-bit one could not reach 32768.
    for (int v = -32768; v < 32768; ++v)
        t.encode[v + 32768] = Encode(law, static_cast<std::int16_t>(v));
    return t;
}

}  // namespace

std::int16_t Decode(Law law, std::uint8_t byte) { return law == Law::MuLaw ? DecodeMuLaw(byte) : DecodeALaw(byte); }

std::uint8_t Encode(Law law, std::int16_t value) { return law == Law::MuLaw ? EncodeMuLaw(value) : EncodeALaw(value); }

const LawTables& TablesOf(Law law)
{
    static const LawTables muLaw = MakeTables(Law::MuLaw);
    static const LawTables aLaw = MakeTables(Law::ALaw);
    return law == Law::MuLaw ? muLaw : aLaw;
}
