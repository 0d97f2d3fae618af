// The kernels' code, written once for any number of lanes; each instruction
// set's file includes it, with frame_lagrange.h, inside an unnamed namespace
// and compiles it for its own registers. So every function of it is that
// file's own: none compiled for one set can stand in for another's, and
// nothing here instantiates a function that others share. Data reaches the
// registers only through unaligned loads and stores, so no alignment of
// memory is assumed. Needs <cstddef>, <cstdint>, <cstring>, <utility>,
// <immintrin.h>, realign_stack.h and resample_kernel.h included before.

// Reads one sample. A three-byte sample may be read with the byte after it
// (the raw input has room for it), and that byte is then dropped.
template <int Bytes>
inline std::int32_t DecodeSample(const std::uint8_t* bytes)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if constexpr (Bytes == 3) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return static_cast<std::int32_t>(word & 0xFFFFFF) - static_cast<std::int32_t>((word & 0x800000) << 1);
    }
#endif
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

template <typename T, int Count>
struct VectorOf {
    typedef T Type __attribute__((vector_size(Count * sizeof(T))));
};

// One vector of the lanes of one or two vectors.
template <typename Code, std::size_t... I>
inline auto Join(const Code* code, std::index_sequence<I...> lanes)
{
    if constexpr (lanes.size() == sizeof(Code) / sizeof(std::int32_t))
        return code[0];
    else
        return __builtin_shufflevector(code[0], code[1], static_cast<int>(I)...);
}

// Codes in file order, in `Count` vectors of `Lanes` lanes, stored. PCM
// containers of one and two bytes are narrowed and stored as one vector (the
// host's order being the file's); three-byte ones code by code, and so are
// companded ones, each 16-bit code encoded by its law's table.
template <int Lanes, int Count, Container C, typename Code>
__attribute__((always_inline)) inline void StoreCodes(const Code* code, const SampleCodec& codec, std::uint8_t* out)
{
    static_assert(Count == 1 || Count == 2, "one or two vectors of codes");
    constexpr int total = Lanes * Count;
    constexpr int Bytes = BytesOf(C);
    if constexpr (Companded(C)) {
        const std::uint8_t* encode = codec.law->encode;
        for (int i = 0; i < total; ++i)
            out[i] = encode[code[i / Lanes][i % Lanes] + 32768];
        return;
    }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if constexpr (Bytes == 2 && sizeof(Code) == 16) {
        // Four codes per register: packed in one instruction, which would
        // saturate, but every code is within 16 bits already.
        const __m128i narrow = _mm_packs_epi32(reinterpret_cast<__m128i>(code[0]),
                                               reinterpret_cast<__m128i>(code[Count - 1]));
        std::memcpy(out, &narrow, total * 2);
        return;
    } else if constexpr (Bytes < 3) {
        // Joined in registers: a wide load of narrower stores would stall.
        const auto wide = Join(code, std::make_index_sequence<total>{});
        if constexpr (Bytes == 1) {
            const auto narrow = __builtin_convertvector(wide + 128, typename VectorOf<std::uint8_t, total>::Type);
            std::memcpy(out, &narrow, sizeof narrow);
        } else {
            const auto narrow = __builtin_convertvector(wide, typename VectorOf<std::int16_t, total>::Type);
            std::memcpy(out, &narrow, sizeof narrow);
        }
        return;
    } else {
        // Each code as four bytes, the fourth overwritten by the next code;
        // the last one as three, so nothing is written past the group.
        for (int i = 0; i < total; ++i) {
            const std::int32_t v = code[i / Lanes][i % Lanes];
            if (i + 1 < total)
                std::memcpy(out + i * 3, &v, sizeof v);
            else
                StoreSample<3>(v, out + i * 3);
        }
        return;
    }
#endif
    for (int h = 0; h < Count; ++h) {
        for (int l = 0; l < Lanes; ++l)
            StoreSample<Bytes>(code[h][l], out + (h * Lanes + l) * Bytes);
    }
}

// The weights of sum H spread over its lanes: lane j belongs to frame
// H * PerSum + j / Channels.
template <int H, int PerSum, int Channels, typename Real, std::size_t... J>
inline auto SpreadWeights(Real weight, std::index_sequence<J...>)
{
    return __builtin_shufflevector(weight, weight, static_cast<int>(H * PerSum + J / Channels)...);
}

// The samples of node newest - k for sum H. One channel: a lane per frame,
// each loaded on its own. Two channels: each frame's pair in one load.
template <int H, int PerSum, int Channels, typename Sum, typename Index, std::size_t... F>
inline Sum LoadSamples(const double* frames, Index newest, int k, std::index_sequence<F...>)
{
    if constexpr (Channels == 1) {
        return Sum{frames[newest[H * PerSum + static_cast<int>(F)] - k]...};
    } else {
        using Pair = typename VectorOf<double, 2>::Type;
        Pair pair[PerSum];
        for (int f = 0; f < PerSum; ++f)
            std::memcpy(&pair[f], frames + (newest[H * PerSum + f] - k) * 2, sizeof(Pair));
        if constexpr (PerSum == 1)
            return pair[0];
        else
            return __builtin_shufflevector(pair[0], pair[1], 0, 1, 2, 3);
    }
}

// w held to [lowest, highest] lane by lane: first the lesser of w and highest
// (w < highest ? w : highest), then the greater of that and lowest, which are
// the processor's minimum and maximum as they are defined.
template <typename Sum>
inline Sum Clamp(Sum w, double lowest, double highest)
{
    const Sum low = Sum{} + lowest;
    const Sum high = Sum{} + highest;
    if constexpr (sizeof(Sum) == 32) {
        const __m256d held = _mm256_min_pd(reinterpret_cast<__m256d>(w), reinterpret_cast<__m256d>(high));
        return reinterpret_cast<Sum>(_mm256_max_pd(held, reinterpret_cast<__m256d>(low)));
    } else if constexpr (sizeof(Sum) == 16) {
        const __m128d held = _mm_min_pd(reinterpret_cast<__m128d>(w), reinterpret_cast<__m128d>(high));
        return reinterpret_cast<Sum>(_mm_max_pd(held, reinterpret_cast<__m128d>(low)));
    } else {
        const Sum held = w < high ? w : high;
        return held > low ? held : low;
    }
}

// Sum H of a group: its frames' values, encoded.
template <int H, int PerSum, int Level, int Channels, typename Real, typename Index, typename Code>
__attribute__((always_inline)) inline void SumOne(const Real* weight, Index newest, const double* frames,
                                                  const SampleCodec& codec, Code* code)
{
    constexpr int sumLanes = Channels * PerSum;
    using Sum = typename VectorOf<double, sumLanes>::Type;
    Sum samples[Level + 1];
    Sum spread[Level + 1];
    for (int k = 0; k <= Level; ++k) {
        samples[k] = LoadSamples<H, PerSum, Channels, Sum>(frames, newest, k, std::make_index_sequence<PerSum>{});
        spread[k] = SpreadWeights<H, PerSum, Channels>(weight[k], std::make_index_sequence<sumLanes>{});
    }
    Sum w = FrameLagrange<Level>::Sum(spread, samples) + 0.5;
    w = Clamp(w, codec.lowest, codec.highest);
    code[H] = __builtin_convertvector(w, Code);
}

// `Group` output frames, their numbers n in `numbers`, whose positions are
// taken relative to `origin`; frames[(1 + i) * Channels + c] holds channel c
// of input frame origin + i.
//
// Output frame n lies at position p = n * step, a fresh product each time;
// its newest frame is F = floor(p) + Level - 1 (the first frame with
// F - (Level - 2) > p), and its distances to the nodes F - k are
// p - (F - k) = f - (Level - 1 - k) with f = p - floor(p): the same real
// number, so the same rounding. `origin` is a whole frame index, not below 0
// and at or before every position of the chunk, so q = p - origin is exact,
// at least 0 (truncating it takes its floor) and small.
//
// Positions and weights take one lane per frame. The sums take one lane per
// sample, in file order: for one channel a lane per frame, for two channels
// `PerSum` frames' pairs of channels (the weights of a frame spread over its
// pair), so a frame's two samples come in one load.
template <int Group, int PerSum, int Level, int Channels, Container C, typename Real, std::size_t... H>
__attribute__((always_inline)) inline void Frames(Real numbers, double originAt, double step,
                                                  const SampleCodec& codec, const double* frames,
                                                  std::uint8_t* out, std::index_sequence<H...>)
{
    using Index = typename VectorOf<std::int32_t, Group>::Type;
    constexpr int sumLanes = Channels * PerSum;
    using Code = typename VectorOf<std::int32_t, sumLanes>::Type;

    const Real q = numbers * step - originAt;
    const Index floor = __builtin_convertvector(q, Index);
    Real weight[Level + 1];
    FrameLagrange<Level>::Weights(q - __builtin_convertvector(floor, Real), Real{} + (Level - 1), weight);
    const Index newest = floor + Level;  // frame floor(q) + Level - 1, counted from origin - 1

    Code code[sizeof...(H)];
    (SumOne<static_cast<int>(H), PerSum, Level, Channels>(weight, newest, frames, codec, code), ...);
    StoreCodes<sumLanes, static_cast<int>(sizeof...(H)), C>(code, codec, out);
}

// One chunk, output frames [n0, n1): the input frames of their windows
// decoded, then the output frames in groups of Lanes and the rest one at a
// time. With two channels a sum holds the pairs of half a group.
template <int Lanes, int Level, int Channels, Container C>
inline void Chunk(const SliceJob& job, std::int64_t n0, std::int64_t n1, const KernelScratch& scratch)
{
    constexpr int Bytes = BytesOf(C);
    constexpr std::int64_t frameBytes = Channels * Bytes;
    const std::int64_t origin = static_cast<std::int64_t>(static_cast<double>(n0) * job.step);
    const std::int64_t newestLast = static_cast<std::int64_t>(static_cast<double>(n1 - 1) * job.step) + Level - 1;
    // From the oldest frame that the first output frame reaches back to.
    const std::int64_t first = origin - 1;
    const auto count = static_cast<std::size_t>(newestLast - first + 1);  // at most ChunkInputFrames(step)
    double* frames = scratch.frames;
    const std::uint8_t* raw = job.raw + (first - job.rawFirst) * frameBytes;
    if constexpr (Companded(C)) {
        const std::int16_t* decode = job.codec.law->decode;
        for (std::size_t i = 0; i < count * Channels; ++i)
            frames[i] = static_cast<double>(decode[raw[i]]);
        // Frame -1 is silence, value 0, which no A-law byte stands for.
        if (first < 0)
            for (int c = 0; c < Channels; ++c)
                frames[c] = 0.0;
    } else {
        for (std::size_t i = 0; i < count * Channels; ++i)
            frames[i] = static_cast<double>(DecodeSample<Bytes>(raw + i * Bytes));
    }

    // Copies that stay in registers: the compiler must assume that a store
    // to the output may change the job's own fields.
    const double step = job.step;
    const SampleCodec codec = job.codec;
    const double originAt = static_cast<double>(origin);
    constexpr int perSum = Channels == 1 ? Lanes : Lanes / 2;
    std::uint8_t* out = job.out + (n0 - job.begin) * frameBytes;
    std::int64_t n = n0;
    // The frame numbers of a group as doubles, exact as whole numbers are.
    typename VectorOf<double, Lanes>::Type numbers = {};
    for (int l = 0; l < Lanes; ++l)
        numbers[l] = static_cast<double>(n0 + l);
    for (; n + Lanes <= n1; n += Lanes, numbers += Lanes, out += Lanes * frameBytes)
        Frames<Lanes, perSum, Level, Channels, C>(numbers, originAt, step, codec, frames, out,
                                                      std::make_index_sequence<Lanes / perSum>{});
    for (; n < n1; ++n, out += frameBytes)
        Frames<1, 1, Level, Channels, C>(typename VectorOf<double, 1>::Type{static_cast<double>(n)}, originAt,
                                             step, codec, frames, out, std::make_index_sequence<1>{});
}

template <int Lanes, int Level, int Channels, Container C>
REALIGN_STACK void Slice(const SliceJob& job, const KernelScratch& scratch)
{
    for (std::int64_t n0 = job.begin; n0 < job.end; n0 += kChunkFrames)
        Chunk<Lanes, Level, Channels, C>(job, n0, job.end - n0 < kChunkFrames ? job.end : n0 + kChunkFrames, scratch);
}

template <int Lanes, int Level, int Channels>
void FillRow(SliceKernel (&row)[kContainers])
{
    row[static_cast<int>(Container::Pcm8)] = Slice<Lanes, Level, Channels, Container::Pcm8>;
    row[static_cast<int>(Container::Pcm16)] = Slice<Lanes, Level, Channels, Container::Pcm16>;
    row[static_cast<int>(Container::Pcm24)] = Slice<Lanes, Level, Channels, Container::Pcm24>;
    row[static_cast<int>(Container::MuLaw8)] = Slice<Lanes, Level, Channels, Container::MuLaw8>;
    row[static_cast<int>(Container::ALaw8)] = Slice<Lanes, Level, Channels, Container::ALaw8>;
}

template <int Lanes, int Level>
void FillLevel(KernelTable& t)
{
    FillRow<Lanes, Level, 1>(t.kernel[Level - 1][0]);
    FillRow<Lanes, Level, 2>(t.kernel[Level - 1][1]);
}

template <int Lanes>
KernelTable MakeTable()
{
    KernelTable t{};
    FillLevel<Lanes, 1>(t);
    FillLevel<Lanes, 2>(t);
    FillLevel<Lanes, 3>(t);
    FillLevel<Lanes, 4>(t);
    return t;
}
