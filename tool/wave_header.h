#pragma once
// The WAV header: the thirteen fields of the canonical layout as read from the
// input, the lengths derived from them, and the 44-byte output header.

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

using ChunkId = std::array<std::uint8_t, 4>;

struct WaveHeader {
    ChunkId riffId{};
    std::uint32_t riffSize = 0;
    ChunkId waveId{};
    ChunkId fmtId{};
    std::uint32_t fmtSize = 0;
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    ChunkId dataId{};
    std::uint32_t dataSize = 0;
};

// Reads the fields in file order, each as one little-endian item. A field the
// file reaches only in part keeps the bytes read (low bytes first) with zeros
// above; one it does not reach stays zero. A fmt extension (fmtSize above 16)
// is skipped whole and fmtSize becomes 16. Leaves the file at the first sample.
WaveHeader ReadWaveHeader(std::FILE* input);

// Lengths derived from the header for one `step`; channels 1 or 2 and
// bitsPerSample 8 to 24 are assumed.
struct WaveSizes {
    std::uint32_t bytesPerSample = 0;    // bitsPerSample / 8
    std::uint32_t frameBytes = 0;        // channels * bytesPerSample
    std::uint32_t inputDataLength = 0;   // riffSize - 36, 0 when riffSize is below 36
    std::uint32_t outputRiffSize = 0;    // whole frames of inputDataLength / step, at least 36
    std::uint32_t outputDataLength = 0;  // outputRiffSize - 36: the sample bytes to write
};

// Empty when inputDataLength / step does not fit the 32-bit size fields.
std::optional<WaveSizes> ComputeWaveSizes(const WaveHeader& header, double step);

// Writes the 44-byte header: the fields as read, with the new sizes. False
// when a write fails.
bool WriteWaveHeader(std::FILE* output, const WaveHeader& header, const WaveSizes& sizes);
