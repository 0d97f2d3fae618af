// Fuzz target for the header reader and the sample pass: any bytes as the
// input file, read from memory; the first two bytes choose the level and the
// length factor. The output goes to a counting sink, and it must end up as
// long as its header says: 44 bytes and the announced sample bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "resample_engine.h"
#include "wave_header.h"

namespace {

// Padding makes the output as long as its header says, up to 4 GiB, at a
// cost that nothing else shares; longer outputs are not resampled here.
constexpr std::uint32_t kLongestOutput = 8u << 20;

ssize_t CountWrite(void* cookie, const char*, std::size_t size)
{
    *static_cast<std::uint64_t*>(cookie) += size;
    return static_cast<ssize_t>(size);
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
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
    std::FILE* input = fmemopen(file.data(), size - 2, "rb");
    Require(input != nullptr);

    const WaveInput wave = ReadWaveHeader(input);
    const WaveHeader& h = wave.header;
    const bool convertible = h.bitsPerSample >= 8 && h.bitsPerSample <= 24 && h.channels >= 1 && h.channels <= 2;
    if (convertible) {
        const std::optional<WaveSizes> sizes = ComputeWaveSizes(h, step, wave.dataOffset);
        if (sizes && sizes->outputDataLength <= kLongestOutput) {
            Require(sizes->outputDataLength % sizes->frameBytes == 0);
            std::uint64_t written = 0;
            std::FILE* output = fopencookie(&written, "wb", {nullptr, CountWrite, nullptr, nullptr});
            Require(output != nullptr);
            Require(WriteWaveHeader(output, h, *sizes));
            Require(ResampleSamples(input, wave.readAhead, output, h, *sizes, step, level) == PassResult::Done);
            Require(std::fclose(output) == 0);
            Require(written == 44 + std::uint64_t{sizes->outputDataLength});
        }
    }
    std::fclose(input);
    return 0;
}
