#include "engine/resample_kernel.h"

bool Supported(KernelSet set)
{
    // The check also asks whether the system saves the wide registers.
    return set == KernelSet::Sse2 || __builtin_cpu_supports("avx2");
}

KernelSet BestKernelSet() { return Supported(KernelSet::Avx2) ? KernelSet::Avx2 : KernelSet::Sse2; }

const KernelTable& KernelsOf(KernelSet set) { return set == KernelSet::Avx2 ? Avx2Kernels() : Sse2Kernels(); }

// From the frame before the first output frame's position to the newest
// frame of the last: (kChunkFrames - 1) * step frames, the fractions of the
// two ends, and the window's reach of up to five frames.
std::size_t ChunkInputFrames(double step)
{
    return static_cast<std::size_t>(static_cast<double>(kChunkFrames) * step) + 8;
}
