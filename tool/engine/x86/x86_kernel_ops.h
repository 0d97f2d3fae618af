// What the x86 kernel sets do their own way (resample_kernel_body.h names
// it), included after the body by each of their files. x86 is little-endian,
// so a sample's bytes in the file are its bytes in a register. Needs
// <immintrin.h> included before.

template <int Bytes>
inline std::int32_t DecodeSample(const std::uint8_t* bytes)
{
    if constexpr (Bytes == 3) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return static_cast<std::int32_t>(word & 0xFFFFFF) - static_cast<std::int32_t>((word & 0x800000) << 1);
    } else {
        return SampleFromBytes<Bytes>(bytes);
    }
}

// Containers of one and two bytes: the codes narrowed and stored as one
// vector; three-byte ones code by code.
template <int Lanes, int Count, int Bytes, typename Code>
__attribute__((always_inline)) inline void StorePcmCodes(const Code* code, std::uint8_t* out)
{
    constexpr int total = Lanes * Count;
    if constexpr (Bytes == 2 && sizeof(Code) == 16) {
        // Four codes per register: packed in one instruction, which would
        // saturate, but every code is within 16 bits already.
        const __m128i narrow = _mm_packs_epi32(reinterpret_cast<__m128i>(code[0]),
                                               reinterpret_cast<__m128i>(code[Count - 1]));
        std::memcpy(out, &narrow, total * 2);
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
    }
}

// The processor's minimum and maximum, which are defined as the body's
// clamp is.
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
