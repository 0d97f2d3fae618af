#pragma once
// The samples of one frame held as one value, so that the engine works on all
// channels of a frame at once: a double for one channel, a pair of doubles
// for two (a vector type that the compiler maps to the processor's pairwise
// double instructions). Each lane is rounded exactly as a lone double is.

#include <cstring>

template <int Channels>
struct FrameLanes;

template <>
struct FrameLanes<1> {
    using Real = double;
    static Real Splat(double v) { return v; }
    static void Set(Real& frame, int, double v) { frame = v; }
    static void Store(double* lanes, Real frame) { lanes[0] = frame; }
};

template <>
struct FrameLanes<2> {
    typedef double Real __attribute__((vector_size(2 * sizeof(double))));
    static Real Splat(double v) { return Real{v, v}; }
    static void Set(Real& frame, int channel, double v) { frame[channel] = v; }
    static void Store(double* lanes, Real frame) { std::memcpy(lanes, &frame, sizeof frame); }
};
