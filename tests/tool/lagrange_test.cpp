#include "engine/lagrange.h"

#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "engine/frame_lagrange.h"

namespace {

TEST(LagrangeInterpolate, PassesThroughItsPoints)
{
    const double nodes[5] = {7, 6, 5, 4, 3};
    const double samples[5] = {0.25, -0.125, 0.375, 0.0625, -0.5};
    for (int degree = 1; degree <= 4; ++degree) {
        for (int k = 0; k <= degree; ++k)
            EXPECT_EQ(LagrangeInterpolate(degree, nodes, samples, nodes[k]), samples[k]) << degree << ' ' << k;
    }
}

TEST(LagrangeInterpolate, ReproducesPolynomialsOfItsDegree)
{
    // p(x) = x^2 - 3x + 1 through three nodes, and a line through two;
    // evaluated inside and outside the nodes.
    const double nodes[3] = {2, 1, 0};
    const double square[3] = {-1, -1, 1};
    EXPECT_EQ(LagrangeInterpolate(2, nodes, square, 0.5), -0.25);
    EXPECT_EQ(LagrangeInterpolate(2, nodes, square, 4.0), 5.0);
    const double line[2] = {3, 1};  // 2x - 1 at 2 and 1
    EXPECT_EQ(LagrangeInterpolate(1, nodes, line, 2.5), 4.0);
    EXPECT_EQ(LagrangeInterpolate(1, nodes, line, -1.0), -3.0);
}

TEST(LagrangeInterpolate, UsesOnlyDegreePlusOnePoints)
{
    const double nodes[5] = {3, 2, 1, 0, -1};
    const double samples[5] = {0.5, 0.25, 0.125, 1e300, -1e300};
    const double cut[3] = {0.5, 0.25, 0.125};
    EXPECT_EQ(LagrangeInterpolate(2, nodes, samples, 2.75), LagrangeInterpolate(2, nodes, cut, 2.75));
}

std::uint64_t Bits(double v)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

typedef double Pair __attribute__((vector_size(2 * sizeof(double))));

// The engine evaluates output frame n at p = n * step from the fraction
// f = p - floor(p) against the nodes Degree - 1 - k, on samples in sample
// units (the stored values, not divided by scale = 2^bits), for several
// points at a time, one per lane. Every lane must give scale times
// LagrangeInterpolate's result on the nodes floor(p) + Degree - 1 - k and
// the samples divided by scale, bit for bit, early in a file and far into it;
// and a lone double the same as a lane.
template <int Degree>
void ExpectFrameLagrangeMatches(std::mt19937_64& random)
{
    using Kernel = FrameLagrange<Degree>;
    constexpr int kLanes = 2;
    const double scale = 65536.0;
    std::uniform_int_distribution<std::int32_t> sample(-32768, 32767);
    std::uniform_int_distribution<std::int64_t> frame(0, 1LL << 32);
    std::uniform_real_distribution<double> stepRange(0.2, 5.0);
    for (int n = 0; n < 20000; ++n) {
        const double step = stepRange(random);
        Pair frac{};
        Pair samples[Degree + 1]{};
        double reference[kLanes];
        std::int64_t points[kLanes];
        for (int at = 0; at < kLanes; ++at) {
            points[at] = n < 100 ? n + at : frame(random);
            const double p = static_cast<double>(points[at]) * step;
            const auto floor = static_cast<std::int64_t>(p);
            frac[at] = p - static_cast<double>(floor);
            double nodes[5];
            double normalised[5];
            for (int k = 0; k <= Degree; ++k) {
                nodes[k] = static_cast<double>(floor + Degree - 1 - k);
                const std::int32_t s = n % 7 == 0 ? (n % 2 ? 32767 : -32768) : sample(random);
                samples[k][at] = static_cast<double>(s);
                normalised[k] = s / scale;
            }
            reference[at] = scale * LagrangeInterpolate(Degree, nodes, normalised, p);
        }

        Pair weights[Degree + 1];
        Kernel::Weights(frac, Pair{} + (Degree - 1), weights);
        const Pair lanes = Kernel::Sum(weights, samples);
        for (int at = 0; at < kLanes; ++at) {
            double weight[Degree + 1];
            double single[Degree + 1];
            Kernel::Weights(double{frac[at]}, double{Degree - 1}, weight);
            for (int k = 0; k <= Degree; ++k)
                single[k] = samples[k][at];
            const double alone = Kernel::Sum(weight, single);
            ASSERT_EQ(Bits(lanes[at]), Bits(reference[at])) << "degree " << Degree << " frame " << points[at] << " step " << step;
            ASSERT_EQ(Bits(alone), Bits(reference[at])) << "degree " << Degree << " frame " << points[at] << " step " << step;
        }
    }
}

TEST(FrameLagrange, EqualsLagrangeInterpolateBitForBit)
{
    std::mt19937_64 random(12345);
    ExpectFrameLagrangeMatches<1>(random);
    ExpectFrameLagrangeMatches<2>(random);
    ExpectFrameLagrangeMatches<3>(random);
    ExpectFrameLagrangeMatches<4>(random);
}

}  // namespace
