// The kernels for SSE2: two doubles per register.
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

const KernelTable& Sse2Kernels()
{
    static const KernelTable table = MakeTable<2>();
    return table;
}
