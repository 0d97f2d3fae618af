#pragma once
// The computation of a run of output frames from the input frames they need:
// decode, locate, interpolate, encode. One kernel per level, channel count
// and container, in one table per instruction set; the best set the
// processor has is chosen when the program runs.

#include <cstddef>
#include <cstdint>

#include "format/sample_codec.h"

// Output frames [begin, end) of one pass, written encoded to `out`. The input
// frames they use are frames rawFirst, rawFirst + 1, ... as stored at `raw`;
// every output frame's window must lie inside them, and kRawSlack bytes
// after the last of them must be readable.
struct SliceJob {
    const std::uint8_t* raw;
    std::int64_t rawFirst;
    std::int64_t begin;
    std::int64_t end;
    double step;
    SampleCodec codec;
    std::uint8_t* out;
};

constexpr std::size_t kRawSlack = 4;

// Output frames that share one decoded stretch of input.
constexpr std::int64_t kChunkFrames = 1024;

// The input frames that one chunk's output frames reach, at most.
std::size_t ChunkInputFrames(double step);

// Where one thread's kernel calls work: the decoded input frames of one
// chunk, channels interleaved, room for ChunkInputFrames(step) frames of two.
struct KernelScratch {
    double* frames;
};

using SliceKernel = void (*)(const SliceJob& job, const KernelScratch& scratch);

enum class KernelSet {
    Sse2,  // two doubles per instruction; every x86 processor that runs us has it
    Avx2,  // four doubles per instruction, without fused multiply-add
};

// Levels 1 to 4, channels 1 and 2, every container.
struct KernelTable {
    SliceKernel kernel[4][2][kContainers];
    SliceKernel Find(int level, int channels, Container container) const
    {
        return kernel[level - 1][channels - 1][static_cast<int>(container)];
    }
};

const KernelTable& Sse2Kernels();
const KernelTable& Avx2Kernels();  // only for processors that have AVX2

// Avx2 where the processor and the system support it, else Sse2.
KernelSet BestKernelSet();
bool Supported(KernelSet set);
const KernelTable& KernelsOf(KernelSet set);
