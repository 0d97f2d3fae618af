#pragma once
// The 8-bit companded sample formats: mu-law (format tag 7) and A-law
// (format tag 6). Each byte stands for a 16-bit value; the pass decodes the
// bytes, resamples the values as 16-bit samples and encodes the results.

#include <cstdint>

enum class Law {
    MuLaw,
    ALaw,
};

// The classic G.711 coder, exactly: decode gives -32124 to 32124 (mu-law)
// or -32256 to 32256 (A-law); encode takes any 16-bit value.
std::int16_t Decode(Law law, std::uint8_t byte);
std::uint8_t Encode(Law law, std::int16_t value);

// The byte of the law's zero level, encode(0): 0xFF for mu-law, 0xD5 for A-law.
constexpr std::uint8_t ZeroByte(Law law) { return law == Law::MuLaw ? 0xFF : 0xD5; }

// The coder as tables for the pass: decode by byte, encode by value + 32768.
struct LawTables {
    std::int16_t decode[256];
    std::uint8_t encode[65536];
};
const LawTables& TablesOf(Law law);
