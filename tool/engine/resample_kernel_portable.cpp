// The portable kernels, for every processor: the compiler's vectors of two
// doubles, which it maps to whatever the processor has, and samples read and
// stored byte by byte, so that the host's byte order never enters. On x86
// they are tested against the SIMD sets, which give the same bytes.
#include "engine/resample_kernel.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "system/realign_stack.h"

namespace {
#include "engine/frame_lagrange.h"
#include "engine/resample_kernel_body.h"

template <int Bytes>
inline std::int32_t DecodeSample(const std::uint8_t* bytes)
{
    return SampleFromBytes<Bytes>(bytes);
}

template <int Lanes, int Count, int Bytes, typename Code>
__attribute__((always_inline)) inline void StorePcmCodes(const Code* code, std::uint8_t* out)
{
    for (int h = 0; h < Count; ++h) {
        for (int l = 0; l < Lanes; ++l)
            StoreSample<Bytes>(code[h][l], out + (h * Lanes + l) * Bytes);
    }
}

template <typename Sum>
inline Sum Clamp(Sum w, double lowest, double highest)
{
    const Sum low = Sum{} + lowest;
    const Sum high = Sum{} + highest;
    const Sum held = w < high ? w : high;
    return held > low ? held : low;
}

}  // namespace

const KernelTable& PortableKernels()
{
    static const KernelTable table = MakeTable<2>();
    return table;
}
