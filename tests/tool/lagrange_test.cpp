#include "lagrange.h"

#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "frame_lanes.h"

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

// The engine's form of it must give LagrangeInterpolate's bits exactly,
// for every channel, at any frame index and any point in reach.
template <int Degree, int Channels>
void ExpectFrameLagrangeMatches(std::mt19937_64& random)
{
    using Lanes = FrameLanes<Channels>;
    std::uniform_real_distribution<double> sample(-0.5, 0.5);
    std::uniform_int_distribution<std::int64_t> frame(0, 1LL << 32);
    std::uniform_real_distribution<double> offset(0.0, 1.0);
    for (int n = 0; n < 20000; ++n) {
        const std::int64_t newest = n < 100 ? n : frame(random);
        // The point lies about where the engine evaluates: near newest - Degree + 1.
        const double point = static_cast<double>(newest - Degree + 1) + (offset(random) * 2.0 - 0.5) * Degree;
        double channel[Channels][5];  // [c][k]: frame newest - k
        typename Lanes::Real frames[5];
        for (int k = 0; k < 5; ++k) {
            for (int c = 0; c < Channels; ++c) {
                channel[c][k] = n % 7 == 0 ? (n % 2 ? 0.499 : -0.5) : sample(random);
                Lanes::Set(frames[4 - k], c, channel[c][k]);
            }
        }
        const typename Lanes::Real values = FrameLagrange<Degree, typename Lanes::Real>::Evaluate(newest, point, frames + 4);
        double nodes[5];
        for (int k = 0; k < 5; ++k)
            nodes[k] = static_cast<double>(newest - k);
        for (int c = 0; c < Channels; ++c) {
            double value = 0.0;
            std::memcpy(&value, reinterpret_cast<const char*>(&values) + c * sizeof(double), sizeof value);
            const double expected = LagrangeInterpolate(Degree, nodes, channel[c], point);
            ASSERT_EQ(Bits(value), Bits(expected))
                << "degree " << Degree << " channel " << c << " newest " << newest << " point " << point;
        }
    }
}

TEST(FrameLagrange, EqualsLagrangeInterpolateBitForBit)
{
    std::mt19937_64 random(12345);
    ExpectFrameLagrangeMatches<1, 1>(random);
    ExpectFrameLagrangeMatches<2, 1>(random);
    ExpectFrameLagrangeMatches<3, 1>(random);
    ExpectFrameLagrangeMatches<4, 1>(random);
    ExpectFrameLagrangeMatches<1, 2>(random);
    ExpectFrameLagrangeMatches<2, 2>(random);
    ExpectFrameLagrangeMatches<3, 2>(random);
    ExpectFrameLagrangeMatches<4, 2>(random);
}

}  // namespace
