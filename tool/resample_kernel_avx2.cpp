// The kernels for AVX2 (this file alone is compiled for it, without fused
// multiply-add): four doubles per register. Called only where the processor
// has AVX2.
#include "resample_kernel.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include <immintrin.h>

#include "realign_stack.h"

namespace {
#include "frame_lagrange.h"
#include "resample_kernel_body.h"
}  // namespace

const KernelTable& Avx2Kernels()
{
    static const KernelTable table = MakeTable<4>();
    return table;
}
