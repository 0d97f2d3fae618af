// Fuzz target for the header reader and the sample pass: any bytes as the
// input file; the first two bytes choose the level, the length factor and
// how the second conversion runs. A convertible input is converted twice:
// as the tool converts it (its threads and kernels for that size), read
// from memory with its length known; and with 2 to 5 threads, the SSE2
// kernels, blocks of a few dozen bytes and pieces of a few frames, read from
// a pipe or a file, so that even a small input is read ahead, shared among
// the helper threads and written by the writer thread. From a pipe, samples
// that run to the end of the input (a placeholder data size) are read to its
// end, their sizes learnt there. Both outputs must be as long as their sizes
// say (44 bytes and the sample bytes), and equal once the sizes learnt at
// the end are in the header, with the same progress lines (none where the
// length was learnt at the end).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/resample_engine.h"
#include "system/system.h"
#include "format/wave_header.h"

namespace {

// Padding makes the output as long as its header says, up to 4 GiB, at a
// cost that nothing else shares; longer outputs are not resampled here.
constexpr std::uint32_t kLongestOutput = 8u << 20;
// A pipe holds this much without a reader on Linux: the whole input is put
// in before the conversion starts.
constexpr std::size_t kPipeBytes = 65536;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// What a conversion wrote.
ssize_t SinkWrite(void* cookie, const char* data, std::size_t size)
{
    auto* sink = static_cast<std::vector<std::uint8_t>*>(cookie);
    sink->insert(sink->end(), data, data + size);
    return static_cast<ssize_t>(size);
}

struct Conversion {
    std::vector<std::uint8_t>* output;
    std::int64_t progressLines = 0;
    bool learnt = false;  // the length was learnt at the input's end
};

// Puts `value` into the header at `at`, as the tool does on a file on disk.
void PutSize(std::vector<std::uint8_t>& output, std::size_t at, std::uint32_t value)
{
    for (std::size_t k = 0; k < 4; ++k)
        output[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// Reads the header from `input` (`bytesLeft` after it, when known), writes
// it and converts the samples with the options given (their progress
// replaced by a count), or none of that when the input cannot be converted
// here.
bool Convert(std::FILE* input, std::optional<std::uint64_t> (*bytesLeft)(std::FILE*), double step, int level,
             EngineOptions (*choose)(const WaveSizes&, std::uint8_t), std::uint8_t how, Conversion& c)
{
    const WaveInput wave = ReadWaveHeader(input);
    const WaveHeader& h = wave.header;
    if (h.bitsPerSample < 8 || h.bitsPerSample > 24 || h.channels < 1 || h.channels > 2)
        return false;
    const SampleData data = FindSampleData(wave, bytesLeft(input));
    std::optional<WaveSizes> sizes = ComputeWaveSizes(h, step, data);
    if (!sizes || (sizes->lengthKnown && sizes->outputDataLength > kLongestOutput))
        return false;
    c.learnt = !sizes->lengthKnown;
    EngineOptions options = choose(*sizes, how);
    options.progress = [&c](std::int64_t count) { Require(count == ++c.progressLines); };
    std::FILE* output = fopencookie(c.output, "wb", {nullptr, SinkWrite, nullptr, nullptr});
    Require(output != nullptr);
    Require(WriteWaveHeader(output, h, *sizes));
    Require(ResampleSamplesWith(input, wave.readAhead, output, h, *sizes, step, level, options) == PassResult::Done);
    Require(std::fclose(output) == 0);
    Require(sizes->lengthKnown && sizes->outputDataLength % sizes->frameBytes == 0);
    Require(c.output->size() == 44 + std::uint64_t{sizes->outputDataLength});
    PutSize(*c.output, 4, sizes->outputRiffSize);
    PutSize(*c.output, 40, sizes->outputDataLength);
    Require(!c.learnt || c.progressLines == 0);
    return true;
}

// A stream in memory: the bytes after the stream's position.
std::size_t memoryBytes = 0;
std::optional<std::uint64_t> MemoryBytesLeft(std::FILE* memory)
{
    return memoryBytes - static_cast<std::uint64_t>(std::ftell(memory));
}

EngineOptions AsTheTool(const WaveSizes& sizes, std::uint8_t)
{
    return DefaultEngineOptions(sizes);
}

// Bits 3 and 4 of `how` choose the threads, bits 5 and 6 the block size,
// bit 7 the piece size.
EngineOptions Threaded(const WaveSizes&, std::uint8_t how)
{
    EngineOptions options{2u + (how >> 3 & 3u), KernelSet::Sse2, {}};
    options.blockBytes = std::size_t{64} << (how >> 5 & 3u);
    options.pieceFrames = how & 0x80 ? 37 : 4;
    return options;
}

// A stream of `bytes` on a descriptor, unbuffered: a pipe already filled
// and closed, or a file in memory.
std::FILE* OpenDescriptor(const std::vector<std::uint8_t>& bytes, bool pipe)
{
    int fd = -1;
    if (pipe && bytes.size() <= kPipeBytes) {
        int ends[2];
        Require(::pipe(ends) == 0);
        Require(bytes.empty() || write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
        close(ends[1]);
        fd = ends[0];
    } else {
        fd = memfd_create("wave", 0);
        Require(fd >= 0);
        Require(bytes.empty() || write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
        Require(lseek(fd, 0, SEEK_SET) == 0);
    }
    std::FILE* stream = fdopen(fd, "rb");
    Require(stream != nullptr);
    std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int level = 1 + data[0] % 4;
    // Length factors 0.2 to 5.0 in 256 steps, narrowed as the command line does.
    const float factor = static_cast<float>(0.2 + 4.8 * data[1] / 255.0);
    const double step = 1.0 / static_cast<double>(factor);
    std::vector<std::uint8_t> file(data + 2, data + size);

    file.push_back(0);  // fmemopen wants a buffer even for an empty file
    std::FILE* memory = fmemopen(file.data(), size - 2, "rb");
    Require(memory != nullptr);
    memoryBytes = size - 2;
    // Kept from one input to the next, so that their memory is taken once.
    static std::vector<std::uint8_t> first;
    static std::vector<std::uint8_t> second;
    first.clear();
    second.clear();
    Conversion tool{&first};
    const bool converted = Convert(memory, MemoryBytesLeft, step, level, AsTheTool, data[0], tool);
    std::fclose(memory);
    file.pop_back();
    if (!converted)
        return 0;

    std::FILE* descriptor = OpenDescriptor(file, (data[0] & 4) != 0);
    Conversion threaded{&second};
    Require(Convert(descriptor, sys::BytesLeft, step, level, Threaded, data[0], threaded));
    std::fclose(descriptor);
    Require(second == first);
    Require(threaded.progressLines == (threaded.learnt ? 0 : tool.progressLines));
    return 0;
}
