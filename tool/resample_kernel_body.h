// The kernels' code, written once for any number of lanes; each instruction
// set's file includes it, with frame_lagrange.h, inside an unnamed namespace and
// compiles it for its own registers. So every function of it is that file's
// own: none compiled for one set can stand in for another's, and nothing
// here instantiates a function that others share. Lanes hold consecutive
// output frames. Data reaches the registers only through single loads and
// stores of doubles and bytes, so no memory alignment is assumed.
// Needs <cstddef>, <cstdint>, <cstring>, realign_stack.h and resample_kernel.h before.

template <int Bytes>
inline std::int32_t DecodeSample(const std::uint8_t* bytes)
{
    if constexpr (Bytes == 1) {
        return static_cast<std::int32_t>(bytes[0]) - 128;
    } else if constexpr (Bytes == 2) {
        const std::int32_t v = bytes[0] | (bytes[1] << 8);
        return v >= 0x8000 ? v - 0x10000 : v;
    } else {
        const std::int32_t v = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
        return v >= 0x800000 ? v - 0x1000000 : v;
    }
}

template <int Bytes>
inline void StoreSample(std::int32_t code, std::uint8_t* bytes)
{
    const auto v = static_cast<std::uint32_t>(Bytes == 1 ? code + 128 : code);
    for (int k = 0; k < Bytes; ++k)
        bytes[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

template <int Lanes>
struct LaneTypes {
    typedef double Real __attribute__((vector_size(Lanes * sizeof(double))));
    typedef std::int32_t Index __attribute__((vector_size(Lanes * sizeof(std::int32_t))));
};

// Output frames n, n + 1, ..., n + Lanes - 1 of a chunk whose positions are
// taken relative to `origin`; planes[c][1 + i] holds channel c of frame
// origin + i.
//
// Output frame n lies at position p = n * step, a fresh product each time;
// its newest frame is F = floor(p) + Level - 1 (the first frame with
// F - (Level - 2) > p), and its distances to the nodes F - k are
// p - (F - k) = f - (Level - 1 - k) with f = p - floor(p): the same real
// number, so the same rounding. `origin` is a whole frame index, not below 0
// and at or before every position of the chunk, so q = p - origin is exact,
// at least 0 (truncating it takes its floor) and small.
template <int Lanes, int Level, int Channels, int Bytes>
inline void Frames(std::int64_t n, double originAt, double step, const SampleCodec& codec,
                   double* const* planes, std::uint8_t* out)
{
    using Real = typename LaneTypes<Lanes>::Real;
    using Index = typename LaneTypes<Lanes>::Index;
    Real count = {};
    for (int l = 0; l < Lanes; ++l)
        count[l] = static_cast<double>(n + l);
    const Real q = count * step - originAt;
    const Index floor = __builtin_convertvector(q, Index);
    Real weight[Level + 1];
    FrameLagrange<Level>::Weights(q - __builtin_convertvector(floor, Real), Real{} + (Level - 1), weight);
    const Index newest = floor + Level;  // plane index of frame floor(q) + Level - 1

    for (int c = 0; c < Channels; ++c) {
        const double* plane = planes[c];
        Real samples[Level + 1];
        for (int k = 0; k <= Level; ++k) {
            double lanes[Lanes];
            for (int l = 0; l < Lanes; ++l)
                lanes[l] = plane[newest[l] - k];
            std::memcpy(&samples[k], lanes, sizeof lanes);
        }
        Real w = FrameLagrange<Level>::Sum(weight, samples) + 0.5;
        w = w < codec.highest ? w : Real{} + codec.highest;
        w = w > codec.lowest ? w : Real{} + codec.lowest;
        const Index code = __builtin_convertvector(w, Index);
        for (int l = 0; l < Lanes; ++l)
            StoreSample<Bytes>(code[l], out + (l * Channels + c) * Bytes);
    }
}

// One chunk, output frames [n0, n1): the input frames of their windows
// decoded into the planes, then the frames in groups of Lanes and the rest
// one at a time.
template <int Lanes, int Level, int Channels, int Bytes>
inline void Chunk(const SliceJob& job, std::int64_t n0, std::int64_t n1, const KernelScratch& scratch)
{
    constexpr std::int64_t frameBytes = Channels * Bytes;
    const std::int64_t origin = static_cast<std::int64_t>(static_cast<double>(n0) * job.step);
    const std::int64_t newestLast = static_cast<std::int64_t>(static_cast<double>(n1 - 1) * job.step) + Level - 1;
    // From the oldest frame that the first output frame reaches back to.
    const std::int64_t first = origin - 1;
    const auto frames = static_cast<std::size_t>(newestLast - first + 1);  // at most ChunkInputFrames(step)
    double* planes[Channels];
    for (int c = 0; c < Channels; ++c)
        planes[c] = scratch.planes[c];
    const std::uint8_t* raw = job.raw + (first - job.rawFirst) * frameBytes;
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < Channels; ++c)
            planes[c][i] = static_cast<double>(DecodeSample<Bytes>(raw + i * frameBytes + c * Bytes));
    }

    const double originAt = static_cast<double>(origin);
    std::uint8_t* out = job.out + (n0 - job.begin) * frameBytes;
    std::int64_t n = n0;
    for (; n + Lanes <= n1; n += Lanes, out += Lanes * frameBytes)
        Frames<Lanes, Level, Channels, Bytes>(n, originAt, job.step, job.codec, planes, out);
    for (; n < n1; ++n, out += frameBytes)
        Frames<1, Level, Channels, Bytes>(n, originAt, job.step, job.codec, planes, out);
}

template <int Lanes, int Level, int Channels, int Bytes>
REALIGN_STACK void Slice(const SliceJob& job, const KernelScratch& scratch)
{
    for (std::int64_t n0 = job.begin; n0 < job.end; n0 += kChunkFrames)
        Chunk<Lanes, Level, Channels, Bytes>(job, n0, job.end - n0 < kChunkFrames ? job.end : n0 + kChunkFrames, scratch);
}

template <int Lanes>
KernelTable MakeTable()
{
    KernelTable t{};
#define KERNEL_ROW(level)                                                                              \
    t.kernel[level - 1][0][0] = Slice<Lanes, level, 1, 1>;                                             \
    t.kernel[level - 1][0][1] = Slice<Lanes, level, 1, 2>;                                             \
    t.kernel[level - 1][0][2] = Slice<Lanes, level, 1, 3>;                                             \
    t.kernel[level - 1][1][0] = Slice<Lanes, level, 2, 1>;                                             \
    t.kernel[level - 1][1][1] = Slice<Lanes, level, 2, 2>;                                             \
    t.kernel[level - 1][1][2] = Slice<Lanes, level, 2, 3>
    KERNEL_ROW(1);
    KERNEL_ROW(2);
    KERNEL_ROW(3);
    KERNEL_ROW(4);
#undef KERNEL_ROW
    return t;
}
