// The kernels for SSE2: two doubles per register.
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

const KernelTable& Sse2Kernels()
{
    static const KernelTable table = MakeTable<2>();
    return table;
}
