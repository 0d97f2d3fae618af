#pragma once
// Builds WAV files in memory for the tests: the canonical layout with every
// field settable, samples given as codes and stored in their container.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct WaveFields {
    std::uint16_t channels = 1;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t sampleRate = 44100;
    std::uint16_t formatTag = 1;
    std::vector<std::int32_t> samples;       // interleaved codes: -128..127 for one byte, etc.
    std::optional<std::uint32_t> riffSize;   // default: 36 + the sample bytes
    std::uint32_t fmtSize = 16;              // above 16: that many extension bytes follow
    std::string riffId = "RIFF";
    std::string dataId = "data";
    std::uint32_t dataSize = 0xFFFFFFFF;     // the tool never uses it
};

Bytes BuildWave(const WaveFields& wave);

// Little-endian fields of a byte image.
std::uint32_t Field32(const Bytes& bytes, std::size_t offset);
std::uint16_t Field16(const Bytes& bytes, std::size_t offset);

// Sample codes of a byte image from `offset` on, in containers of `bytes` bytes.
std::vector<std::int32_t> SampleCodes(const Bytes& image, std::size_t offset, int bytes);

// Paths are UTF-8 texts on every system.
void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);
