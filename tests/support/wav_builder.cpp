/*
 * Lays out WAV images byte by byte in memory, reads fields and sample codes back out of them, and
 * moves whole images to and from disk. Numbers go through Put, so they are little-endian whatever
 * the host. BuildWave writes the canonical header directly, BuildRiff assembles a list of chunks,
 * and Rf64Image takes a canonical image apart and passes its pieces to BuildRiff. Nothing is
 * shared between calls. Size fields that the caller sets are written unchecked, so header and
 * contents may disagree.
 */
#include "wav_builder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

namespace {

// Appends the low `width` bytes of `value`, lowest first, and drops the rest: 0x12345 in two bytes
// is stored as 45 23. `width` is at most 8, the size of the value.
void Put(Bytes& out, std::uint64_t value, int width)
{
    for (int k = 0; k < width; ++k)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

// Fills exactly four bytes, so later offsets hold for an id of any length: a shorter one is padded
// with spaces, a longer one cut.
void PutId(Bytes& out, const std::string& id)
{
    for (std::size_t k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(k < id.size() ? id[k] : ' '));
}

// A GUID as stored: Data1 little-endian, then the twelve bytes of its family.
Bytes Guid(std::uint32_t data1, std::initializer_list<std::uint8_t> family)
{
    Bytes out;
    out.reserve(4 + family.size());
    Put(out, data1, 4);
    out.insert(out.end(), family);
    return out;
}

}  // namespace

Bytes SampleBytes(const WaveFields& wave)
{
    const int container = wave.bitsPerSample / 8;
    const bool companded = container == 1 && (wave.formatTag == 6 || wave.formatTag == 7);
    Bytes data;
    // One-byte PCM is stored unsigned, so code -128 becomes 0 and 127 becomes 255; mu-law and
    // A-law codes are bytes already and get no offset. In wider containers the cast keeps two's
    // complement: -2 in two bytes is FE FF.
    for (std::int32_t code : wave.samples)
        Put(data, static_cast<std::uint32_t>(container == 1 && !companded ? code + 128 : code), container);
    return data;
}

Bytes FmtFields(const WaveFields& wave)
{
    const auto container = static_cast<std::uint32_t>(wave.bitsPerSample / 8);
    Bytes out;
    Put(out, wave.formatTag, 2);
    Put(out, wave.channels, 2);
    Put(out, wave.sampleRate, 4);
    // Byte rate, then frame size: 8000 Hz, stereo, 24 bits gives 48000 and 6.
    Put(out, std::uint64_t{wave.sampleRate} * wave.channels * container, 4);
    Put(out, wave.channels * container, 2);
    Put(out, wave.bitsPerSample, 2);
    return out;
}

Bytes SubFormat(std::uint32_t data1)
{
    // The two 16-bit groups after Data1 are stored with their bytes swapped (0010 as 10 00); the
    // last eight bytes keep the order of the text form.
    return Guid(data1, {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
}

Bytes AmbisonicSubFormat(std::uint32_t data1)
{
    return Guid(data1, {0x21, 0x07, 0xD3, 0x11, 0x86, 0x44, 0xC8, 0xC1, 0xCA, 0x00, 0x00, 0x00});
}

Bytes PcmSubFormat() { return SubFormat(1); }

Bytes FloatSubFormat() { return SubFormat(3); }

Bytes ExtensibleFmt(const WaveFields& wave, const Bytes& subFormat)
{
    WaveFields tagged = wave;
    tagged.formatTag = 0xFFFE;
    Bytes out = FmtFields(tagged);
    // 22 counts what follows: valid bits (2), channel mask (4) and GUID (16).
    Put(out, 22, 2);
    Put(out, wave.bitsPerSample, 2);
    Put(out, wave.channels == 2 ? 3 : 4, 4);  // front left and right, or front centre
    out.insert(out.end(), subFormat.begin(), subFormat.end());
    return out;
}

Bytes BuildRiff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riffSize)
{
    Bytes out;
    PutId(out, "RIFF");
    // Holds the place of the RIFF size, which is filled in once the total length is known.
    Put(out, 0, 4);
    PutId(out, "WAVE");
    for (const Chunk& chunk : chunks) {
        PutId(out, chunk.id);
        Put(out, chunk.size.value_or(static_cast<std::uint32_t>(chunk.body.size())), 4);
        out.insert(out.end(), chunk.body.begin(), chunk.body.end());
        // The pad byte depends on the body's real length, not on a size set by the caller, and the
        // chunk's size leaves it out: a body of 25 bytes takes 26.
        if (chunk.body.size() % 2)
            out.push_back(0);
    }
    const std::uint32_t size = riffSize.value_or(static_cast<std::uint32_t>(out.size() - 8));
    for (int k = 0; k < 4; ++k)
        out[4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(size >> (8 * k));
    return out;
}

Bytes Rf64Image(const Bytes& canonical, const std::string& id, std::optional<std::uint64_t> ds64DataSize,
                const std::vector<Chunk>& after)
{
    const std::uint32_t fmtSize = Field32(canonical, 16);
    // Offset of the data chunk's id, which must follow fmt directly: a fmt size of 16 gives 36,
    // and 17 gives 38 with its pad byte.
    const std::size_t dataAt = 20 + std::size_t{fmtSize} + fmtSize % 2;
    Bytes ds64;
    Put(ds64, 0xFFFFFFFF, 8);  // the RIFF size: not read
    Put(ds64, ds64DataSize.value_or(Field32(canonical, dataAt + 4)), 8);
    Put(ds64, 0, 8);           // sample count
    Put(ds64, 0, 4);           // no table
    std::vector<Chunk> chunks = {
        {"ds64", ds64},
        {"fmt ", Bytes(canonical.begin() + 20, canonical.begin() + static_cast<std::ptrdiff_t>(20 + fmtSize)), fmtSize},
        {"data", Bytes(canonical.begin() + static_cast<std::ptrdiff_t>(dataAt + 8), canonical.end()), 0xFFFFFFFF},
    };
    chunks.insert(chunks.end(), after.begin(), after.end());
    Bytes out = BuildRiff(chunks, 0xFFFFFFFF);
    // Overwrites "RIFF" in place, so `id` must have four characters; a longer one would run into
    // the size field.
    std::copy(id.begin(), id.end(), out.begin());
    return out;
}

Bytes BuildWave(const WaveFields& wave)
{
    const Bytes data = SampleBytes(wave);
    Bytes out;
    PutId(out, wave.riffId);
    Put(out, wave.riffSize.value_or(static_cast<std::uint32_t>(36 + data.size())), 4);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put(out, wave.fmtSize, 4);
    const Bytes fields = FmtFields(wave);
    out.insert(out.end(), fields.begin(), fields.end());
    // The extension gets nonzero bytes that change with their offset, beginning B5, B4. A fmtSize
    // below 16 changes only the size field, as the sixteen bytes of fields are still written.
    for (std::uint32_t k = 16; k < wave.fmtSize; ++k)
        out.push_back(static_cast<std::uint8_t>(0xA5 ^ k));
    PutId(out, wave.dataId);
    Put(out, wave.dataSize.value_or(static_cast<std::uint32_t>(data.size())), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::uint32_t Field32(const Bytes& bytes, std::size_t offset)
{
    // at() throws std::out_of_range when the field runs past the end. The top byte is cast before
    // its shift because 0x80 or more, shifted by 24, does not fit an int.
    return static_cast<std::uint32_t>(bytes.at(offset) | bytes.at(offset + 1) << 8 |
                                      bytes.at(offset + 2) << 16) |
           static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}

std::uint16_t Field16(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::vector<std::int32_t> SampleCodes(const Bytes& image, std::size_t offset, int bytes)
{
    std::vector<std::int32_t> codes;
    // Leftover bytes that do not fill a container are ignored.
    for (std::size_t i = offset; i + static_cast<std::size_t>(bytes) <= image.size(); i += static_cast<std::size_t>(bytes)) {
        if (bytes == 1) {
            codes.push_back(image[i] - 128);
        } else {
            std::int32_t v = 0;
            for (int k = bytes - 1; k >= 0; --k)
                v = v * 256 + image[i + static_cast<std::size_t>(k)];
            // Values from half the range up stand for negative codes: FE FF reads as 65534, and
            // less 65536 that is -2.
            const std::int32_t half = 1 << (8 * bytes - 1);
            codes.push_back(v >= half ? v - 2 * half : v);
        }
    }
    return codes;
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a path that could not be opened, since the write then leaves the stream failed.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Stream buffer iterators take every byte as it is; formatted reading would skip whitespace.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path)
{
    const Bytes bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}
