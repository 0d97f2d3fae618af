#pragma once
// Lagrange interpolation on the engine's nodes, in the same fixed order of
// IEEE double operations as LagrangeInterpolate, so that its results are the
// same to the last bit.

#include <utility>

// The same evaluation for the engine's nodes: the newest frame and the
// `Degree` frames before it. It is split in two: the weights, which depend on
// the point alone and so are shared by the channels, and their sum over the
// samples. `Real` is a double or a vector of doubles that holds one point per
// lane; every lane is rounded exactly as a lone double is. The nodes differ
// by whole frames, so every denominator is a small integer known in advance.
// Where it is a power of two (1, -1, 2, -2, 4), (numerator * sample) /
// denominator is computed as (numerator * (1 / denominator)) * sample:
// scaling by a power of two is exact, so both orders round to the same double
// as long as no product falls below the normal range (2^-1022), which the
// engine's values are far from. Sum(Weights(point, newest), samples) equals
// LagrangeInterpolate's result with nodes[k] = newest - k.
template <int Degree>
struct FrameLagrange {
    static_assert(Degree >= 1 && Degree <= 4, "degree 1 to 4");

    // The weights for `point` and the nodes newest - k: numerator k, times
    // 1 / denominator k where that is a power of two.
    template <typename Real>
    static void Weights(Real point, Real newest, Real* weight)
    {
        Real distance[Degree + 1];
        for (int j = 0; j <= Degree; ++j)
            distance[j] = point - (newest - j);  // newest - j is exact
        WeighAll(distance, weight, std::make_integer_sequence<int, Degree + 1>{});
    }

    // The sum of the terms in ascending order; samples[k] belongs to the
    // node newest - k.
    template <typename Real>
    static Real Sum(const Real* weight, const Real* samples)
    {
        return Accumulate(weight, samples, std::make_integer_sequence<int, Degree + 1>{});
    }

private:
    // (nodes[i] - nodes[j]) = j - i, multiplied in ascending j as above.
    static constexpr double Denominator(int i)
    {
        double product = 1.0;
        for (int j = 0; j <= Degree; ++j) {
            if (j != i)
                product = static_cast<double>(j - i) * product;
        }
        return product;
    }

    static constexpr bool PowerOfTwo(double d)
    {
        return d == 1.0 || d == -1.0 || d == 2.0 || d == -2.0 || d == 4.0;
    }

    // Weight I, with its denominator known when compiling.
    template <int I, typename Real>
    static Real Weight(const Real* distance)
    {
        // The first factor multiplies 1.0, which leaves it as it is.
        Real product = distance[I == 0 ? 1 : 0];
        for (int j = (I == 0 ? 2 : 1); j <= Degree; ++j) {
            if (j != I)
                product = distance[j] * product;
        }
        constexpr double denominator = Denominator(I);
        if constexpr (PowerOfTwo(denominator))
            return product * (1.0 / denominator);
        else
            return product;
    }

    template <typename Real, int... I>
    static void WeighAll(const Real* distance, Real* weight, std::integer_sequence<int, I...>)
    {
        ((weight[I] = Weight<I>(distance)), ...);
    }

    template <int I, typename Real>
    static Real Term(const Real* weight, const Real* samples, Real total)
    {
        constexpr double denominator = Denominator(I);
        if constexpr (PowerOfTwo(denominator))
            return weight[I] * samples[I] + total;
        else
            return (weight[I] * samples[I]) / denominator + total;
    }

    template <typename Real, int... I>
    static Real Accumulate(const Real* weight, const Real* samples, std::integer_sequence<int, I...>)
    {
        Real total = Real{};
        ((total = Term<I>(weight, samples, total)), ...);
        return total;
    }
};
