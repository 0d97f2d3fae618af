#include "engine/resample_kernel.h"

#if defined(__x86_64__) || defined(__i386__)

bool Supported(KernelSet set)
{
    // The check also asks whether the system saves the wide registers.
    return set != KernelSet::Avx2 || __builtin_cpu_supports("avx2");
}

KernelSet BestKernelSet() { return Supported(KernelSet::Avx2) ? KernelSet::Avx2 : KernelSet::Sse2; }

const KernelTable& KernelsOf(KernelSet set)
{
    switch (set) {
    case KernelSet::Avx2:
        return Avx2Kernels();
    case KernelSet::Sse2:
        return Sse2Kernels();
    case KernelSet::Portable:
        break;
    }
    return PortableKernels();
}

#else

bool Supported(KernelSet set) { return set == KernelSet::Portable; }

KernelSet BestKernelSet() { return KernelSet::Portable; }

const KernelTable& KernelsOf(KernelSet) { return PortableKernels(); }

#endif

// From the frame before the first output frame's position to the newest
// frame of the last: (kChunkFrames - 1) * step frames, the fractions of the
// two ends, and the window's reach of up to five frames.
std::size_t ChunkInputFrames(double step)
{
    return static_cast<std::size_t>(static_cast<double>(kChunkFrames) * step) + 8;
}
