#pragma once
// Builds WAV files in memory for the tests: the canonical layout with every
// field settable, samples given as codes and stored in their container, and
// files of any chunk layout.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct WaveFields {
    std::uint16_t channels = 1;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t sampleRate = 44100;
    std::uint16_t formatTag = 1;
    std::vector<std::int32_t> samples;       // interleaved codes: -128..127 for one byte, etc.; bytes for mu-law and A-law
    std::optional<std::uint32_t> riffSize;   // default: 36 + the sample bytes
    std::uint32_t fmtSize = 16;              // above 16: that many extension bytes follow
    std::string riffId = "RIFF";
    std::string dataId = "data";
    std::optional<std::uint32_t> dataSize;   // default: the sample bytes
};

Bytes BuildWave(const WaveFields& wave);

// The samples of `wave` stored in their containers.
Bytes SampleBytes(const WaveFields& wave);

// The sixteen bytes of fmt fields (formatTag to bitsPerSample) of `wave`.
Bytes FmtFields(const WaveFields& wave);

// The sub-format GUIDs of an extensible fmt chunk, as stored: the standard
// ones (Data1 = the format tag, then -0000-0010-8000-00AA00389B71), PCM and
// float among them, and the ambisonic B-format ones (-0721-11D3-8644-C8C1CA000000).
Bytes SubFormat(std::uint32_t data1);
Bytes AmbisonicSubFormat(std::uint32_t data1);
Bytes PcmSubFormat();
Bytes FloatSubFormat();

// An extensible fmt body of 40 bytes: the fields of `wave` with the tag
// 0xFFFE, then the extension (its size 22, the valid bits, a channel mask
// and `subFormat`).
Bytes ExtensibleFmt(const WaveFields& wave, const Bytes& subFormat);

struct Chunk {
    Chunk(std::string chunkId, Bytes chunkBody, std::optional<std::uint32_t> sizeField = std::nullopt)
        : id(std::move(chunkId)), body(std::move(chunkBody)), size(sizeField)
    {
    }
    std::string id;
    Bytes body;
    std::optional<std::uint32_t> size;  // default: the body's length
};

// "RIFF", riffSize (default: the file's length less 8), "WAVE", then each
// chunk's id, size and body, with a pad byte after a body of odd length.
Bytes BuildRiff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riffSize = std::nullopt);

// `canonical` (a canonical image, its fmt chunk of any size) as an RF64 file
// with `id` ("RF64" or "BW64"): the RIFF size 0xFFFFFFFF, a first chunk
// "ds64" whose data size is the canonical data size (or `ds64DataSize`),
// then the same fmt chunk, the data chunk's size 0xFFFFFFFF and the samples,
// and then `after`, chunks after the samples.
Bytes Rf64Image(const Bytes& canonical, const std::string& id = "RF64",
                std::optional<std::uint64_t> ds64DataSize = std::nullopt, const std::vector<Chunk>& after = {});

// Little-endian fields of a byte image.
std::uint32_t Field32(const Bytes& bytes, std::size_t offset);
std::uint16_t Field16(const Bytes& bytes, std::size_t offset);

// Sample codes of a byte image from `offset` on, in containers of `bytes` bytes.
std::vector<std::int32_t> SampleCodes(const Bytes& image, std::size_t offset, int bytes);

// Paths are UTF-8 texts on every system.
void WriteFile(const std::string& path, const Bytes& bytes);
// The whole file, as bytes or as text; throws when it cannot be read.
Bytes ReadFile(const std::string& path);
std::string ReadText(const std::string& path);
