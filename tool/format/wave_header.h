#pragma once
// The WAV header: the thirteen fields of the canonical layout as read from the
// input, the lengths derived from them, and the 44-byte output header.

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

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

// Where the canonical layout's samples begin.
constexpr std::uint32_t kCanonicalDataOffset = 44;

// What the reader found at the start of the input.
struct WaveInput {
    WaveHeader header;
    // Whether the samples are a data chunk's: the canonical layout's, or one
    // that the chunk walk found. Its size field then gives their length.
    bool dataChunk = false;
    // Without a data chunk the sample data is taken to be riffSize + 8 -
    // dataOffset bytes long.
    std::uint32_t dataOffset = kCanonicalDataOffset;
    // Sample bytes already taken from the stream: they come before the rest.
    std::vector<std::uint8_t> readAhead;
};

// Reads the fields in file order, each as one little-endian item. A field the
// file reaches only in part keeps the bytes read (low bytes first) with zeros
// above; one it does not reach stays zero. A fmt extension (fmtSize above 16)
// is skipped whole and fmtSize becomes 16.
//
// When the ids read there are not "fmt " and "data", the first MiB of the
// input is walked as RIFF chunks from offset 12 (id, size, body, a pad byte
// after an odd size) for a "fmt " chunk of at least 16 bytes and a "data"
// chunk after it whose size field lies within that MiB. If both are there,
// the fields 4 to 11 are that fmt chunk's, the data fields that data chunk's,
// and the samples begin after its size field (dataOffset). Otherwise the
// fields stay as read, and the samples begin where that reading stopped.
//
// An extensible format tag (0xFFFE) whose extension holds the sub-format GUID
// becomes the GUID's first field when that is at most 0xFFFF (1 for PCM, also
// the ambisonic B-format PCM sub-format; 3 for float; 7 for mu-law): the tag
// that a header without the extension needs.
//
// The stream is read only forwards, so a pipe serves as well as a file.
WaveInput ReadWaveHeader(std::FILE* input);

// A data chunk's size that its writer left for "up to the end of the
// input", not knowing the length: 0, 0xFFFFFFFF, or 0x7FFFF000 as it is or
// rounded down to whole frames of `frameBytes`.
bool IsPlaceholderSize(std::uint32_t dataSize, std::uint32_t frameBytes);

// Where the sample data ends.
struct SampleData {
    // Its bytes (inputDataLength); empty while the input's end is unknown.
    std::optional<std::uint64_t> length;
    // A data chunk's: the input ends there, and no byte after it is a sample.
    bool chunk = false;
};

// The data chunk's size when there is one, its placeholder sizes meaning the
// end of the input: `bytesLeft` (what the input holds after the bytes that
// the reader took, when known in advance) and the bytes read ahead. Without
// a data chunk, riffSize + 8 - dataOffset (0 when that is below 0).
SampleData FindSampleData(const WaveInput& wave, std::optional<std::uint64_t> bytesLeft);

// Lengths derived from the header for one `step`; channels 1 or 2 and
// bitsPerSample 8 to 24 are assumed. Every one of them is the one that the
// canonical copy of the input (a 44-byte header and the same samples, its
// RIFF size inputDataLength + 36) gives.
struct WaveSizes {
    std::uint32_t bytesPerSample = 0;    // bitsPerSample / 8
    std::uint32_t frameBytes = 0;        // channels * bytesPerSample
    bool lengthKnown = true;             // else the input is read to its end, and its sizes come then
    std::uint64_t inputDataLength = 0;   // the sample bytes
    // The input bytes that the pass may read: inputDataLength for a data
    // chunk's samples; without one, inputDataLength / bytesPerSample samples
    // per channel.
    std::uint64_t inputLimit = 0;
    std::uint64_t progressFrames = 0;    // S = (inputDataLength + 36) / bytesPerSample / channels
    std::uint32_t outputRiffSize = 0;    // whole frames of inputDataLength / step, at least 36
    std::uint32_t outputDataLength = 0;  // outputRiffSize - 36: the sample bytes to write
};

// Empty when inputDataLength / step does not fit the 32-bit size fields. With
// the length unknown, the output sizes are placeholders (0xFFFFFFFF) and the
// input limit is the end of the input.
std::optional<WaveSizes> ComputeWaveSizes(const WaveHeader& header, double step, const SampleData& data);

// Writes the 44-byte header: the fields as read, with the new sizes. False
// when a write fails.
bool WriteWaveHeader(std::FILE* output, const WaveHeader& header, const WaveSizes& sizes);

// Writes the two sizes into the header at the start of `output`, which must
// be able to seek. False when that fails.
bool RewriteWaveSizes(std::FILE* output, const WaveSizes& sizes);
