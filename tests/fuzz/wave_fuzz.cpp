// Fuzz target for the header reader and the sample pass: any bytes as the
// input file; the first two bytes choose the level, the length factor and
// how the second conversion runs. A convertible input is converted twice:
// as the tool converts it (its threads and kernels for that size), read
// from memory; and with 2 to 5 threads, the SSE2 kernels, blocks of a few
// dozen bytes and pieces of a few frames, read from a pipe or a file, so
// that even a small input is read ahead, shared among the helper threads
// and written by the writer thread. Both outputs must be as long as their
// header says (44 bytes and the announced sample bytes), and equal, with
// the same progress lines.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "resample_engine.h"
#include "wave_header.h"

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

// What a conversion wrote: how many bytes, kept (the first conversion's)
// or compared with those kept (the second's).
struct Sink {
    std::uint64_t bytes = 0;
    std::vector<std::uint8_t>* keep = nullptr;
    const std::vector<std::uint8_t>* expected = nullptr;
    bool same = true;
};

ssize_t SinkWrite(void* cookie, const char* data, std::size_t size)
{
    auto* sink = static_cast<Sink*>(cookie);
    if (sink->keep != nullptr) {
        sink->keep->resize(sink->bytes + size);
        std::memcpy(sink->keep->data() + sink->bytes, data, size);
    }
    if (sink->expected != nullptr)
        sink->same = sink->same && sink->bytes + size <= sink->expected->size() &&
                     std::memcmp(sink->expected->data() + sink->bytes, data, size) == 0;
    sink->bytes += size;
    return static_cast<ssize_t>(size);
}

struct Conversion {
    Sink sink;
    std::int64_t progressLines = 0;
};

// Reads the header from `input`, writes it and converts the samples with
// the options given (their progress replaced by a count), or none of that
// when the input cannot be converted here.
bool Convert(std::FILE* input, double step, int level, EngineOptions (*choose)(const WaveSizes&, std::uint8_t),
             std::uint8_t how, Conversion& c)
{
    const WaveInput wave = ReadWaveHeader(input);
    const WaveHeader& h = wave.header;
    if (h.bitsPerSample < 8 || h.bitsPerSample > 24 || h.channels < 1 || h.channels > 2)
        return false;
    const std::optional<WaveSizes> sizes = ComputeWaveSizes(h, step, wave.dataOffset);
    if (!sizes || sizes->outputDataLength > kLongestOutput)
        return false;
    Require(sizes->outputDataLength % sizes->frameBytes == 0);
    EngineOptions options = choose(*sizes, how);
    options.progress = [&c](std::int64_t count) { Require(count == ++c.progressLines); };
    std::FILE* output = fopencookie(&c.sink, "wb", {nullptr, SinkWrite, nullptr, nullptr});
    Require(output != nullptr);
    Require(WriteWaveHeader(output, h, *sizes));
    Require(ResampleSamplesWith(input, wave.readAhead, output, h, *sizes, step, level, options) == PassResult::Done);
    Require(std::fclose(output) == 0);
    Require(c.sink.bytes == 44 + std::uint64_t{sizes->outputDataLength});
    return true;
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
    // Kept from one input to the next, so that its memory is taken once.
    static std::vector<std::uint8_t> output;
    output.clear();
    Conversion tool;
    tool.sink.keep = &output;
    const bool converted = Convert(memory, step, level, AsTheTool, data[0], tool);
    std::fclose(memory);
    file.pop_back();
    if (!converted)
        return 0;

    std::FILE* descriptor = OpenDescriptor(file, (data[0] & 4) != 0);
    Conversion threaded;
    threaded.sink.expected = &output;
    Require(Convert(descriptor, step, level, Threaded, data[0], threaded));
    std::fclose(descriptor);
    Require(threaded.sink.same);
    Require(threaded.progressLines == tool.progressLines);
    return 0;
}
