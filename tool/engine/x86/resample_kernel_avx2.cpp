// The kernels for AVX2 (this file alone is compiled for it, without fused
// multiply-add): four doubles per register. Called only where the processor
// has AVX2.
#include "engine/resample_kernel.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include <immintrin.h>

#include "system/realign_stack.h"

namespace {
#include "engine/frame_lagrange.h"
#include "engine/resample_kernel_body.h"
}  // namespace

const KernelTable& Avx2Kernels()
{
    static const KernelTable table = MakeTable<4>();
    return table;
}
