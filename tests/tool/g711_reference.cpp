#include "g711_reference.h"

namespace g711 {
namespace {

// One segment of a law's positive half, in uniform-code magnitudes: where
// its first interval begins and how wide its sixteen intervals are. mu-law's
// first interval is one magnitude wide (0 alone: it begins at -1), every
// other as wide as its segment says; the reconstruction value lies in an
// interval's middle.
struct Segment {
    int begin;
    int width;
};

constexpr Segment kMuLaw[8] = {{-1, 2},   {31, 4},    {95, 8},     {223, 16},
                               {479, 32}, {991, 64},  {2015, 128}, {4063, 256}};
constexpr Segment kALaw[8] = {{0, 2},     {32, 2},    {64, 4},     {128, 8},
                              {256, 16},  {512, 32},  {1024, 64},  {2048, 128}};

// The character of a magnitude: segment in bits 6 to 4, interval in 3 to 0.
// Magnitudes above the last interval take the last one.
int CharacterOf(const Segment (&segments)[8], int magnitude)
{
    for (int code = 127; code > 0; --code) {
        const Segment& s = segments[code >> 4];
        if (magnitude >= s.begin + (code & 15) * s.width)
            return code;
    }
    return 0;
}

int Reconstruction(const Segment (&segments)[8], int character)
{
    const Segment& s = segments[character >> 4];
    return s.begin + (character & 15) * s.width + s.width / 2;
}

} // namespace

// The byte on the line: bit 7 set for a positive value; mu-law inverts the
// other seven bits, A-law the even bits of all eight (0x55).
std::uint8_t Encode(Law law, std::int16_t value)
{
    if (law == Law::MuLaw) {
        const int x = value >> 2;
        const int character = CharacterOf(kMuLaw, x < 0 ? -x : x);
        return static_cast<std::uint8_t>((x < 0 ? 0x00 : 0x80) | (~character & 0x7F));
    }
    const int x = value >> 3;
    const int character = CharacterOf(kALaw, x < 0 ? -x - 1 : x);
    return static_cast<std::uint8_t>(((x < 0 ? 0x00 : 0x80) | character) ^ 0x55);
}

std::int16_t Decode(Law law, std::uint8_t byte)
{
    if (law == Law::MuLaw) {
        const int magnitude = Reconstruction(kMuLaw, ~byte & 0x7F) * 4;
        return static_cast<std::int16_t>(byte & 0x80 ? magnitude : -magnitude);
    }
    const std::uint8_t line = byte ^ 0x55;
    const int magnitude = Reconstruction(kALaw, line & 0x7F) * 8;
    return static_cast<std::int16_t>(line & 0x80 ? magnitude : -magnitude);
}

} // namespace g711
