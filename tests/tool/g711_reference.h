#pragma once
// The G.711 coder written from the standard's segment tables, for the tests:
// the program's coder is checked against it value by value, and the reference
// resampler decodes and encodes companded samples with it.
//
// 16-bit values meet the standard's uniform codes by an arithmetic shift,
// 14 bits for mu-law and 13 for A-law. A negative uniform code x stands for
// the magnitude -x in mu-law and -x - 1 in A-law, whose scale has no zero.

#include <cstdint>

namespace g711 {

enum class Law {
    MuLaw,
    ALaw,
};

std::int16_t Decode(Law law, std::uint8_t byte);
std::uint8_t Encode(Law law, std::int16_t value);

} // namespace g711
