#pragma once
// Lagrange interpolation, evaluated in one fixed order of IEEE double
// operations so that its results are defined to the last bit.

#include <utility>

// The value at `point` of the polynomial of degree `degree` through the points
// (nodes[j], samples[j]), j = 0..degree, the nodes pairwise different:
//   total = 0; for i ascending: numerator = denominator = 1;
//     for j ascending, j != i: numerator = (point - nodes[j]) * numerator,
//                              denominator = (nodes[i] - nodes[j]) * denominator;
//     total = (numerator * samples[i]) / denominator + total.
double LagrangeInterpolate(int degree, const double* nodes, const double* samples, double point);

// The same evaluation for the engine's nodes: the newest frame and the
// `Degree` frames before it, for all channels of a frame at once (`Lanes` is
// a double or a vector of doubles, one lane per channel). It is split in two:
// the weights, which depend on the point alone and so are shared by the
// channels, and their sum over the samples. The nodes differ by whole frames,
// so every denominator is a small integer known in advance. Where it is a
// power of two (1, -1, 2, -2, 4), (numerator * sample) / denominator is
// computed as (numerator * (1 / denominator)) * sample: scaling by a power of
// two is exact, so both orders round to the same double as long as no product
// falls below the normal range (2^-1022), which the engine's values are far
// from. Each lane of Evaluate equals LagrangeInterpolate's result with
// nodes[k] = newest - k and samples[k] that channel's sample of frame
// newest - k.
template <int Degree>
struct FrameLagrange {
    static_assert(Degree >= 1 && Degree <= 4, "degree 1 to 4");

    // The weights for `point` and the nodes newest - k: numerator k, times
    // 1 / denominator k where that is a power of two. `Real` is a double, or
    // a vector of doubles that holds one point (and its newest frame) per lane.
    template <typename Real>
    static void Weights(Real point, Real newest, Real* weight)
    {
        Real distance[Degree + 1];
        for (int j = 0; j <= Degree; ++j)
            distance[j] = point - (newest - j);  // newest - j is exact
        WeighAll(distance, weight, std::make_integer_sequence<int, Degree + 1>{});
    }

    // The sum of the terms in ascending order; frames[-k] holds frame newest - k.
    template <typename Lanes>
    static Lanes Sum(const double* weight, const Lanes* frames)
    {
        return Accumulate(weight, frames, std::make_integer_sequence<int, Degree + 1>{});
    }

    // Weights and Sum for one point.
    template <typename Lanes>
    static Lanes Evaluate(double newest, double point, const Lanes* frames)
    {
        double weight[Degree + 1];
        Weights(point, newest, weight);
        return Sum(weight, frames);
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

    template <int I, typename Lanes>
    static Lanes Term(const double* weight, const Lanes* frames, Lanes total)
    {
        constexpr double denominator = Denominator(I);
        if constexpr (PowerOfTwo(denominator))
            return weight[I] * frames[-I] + total;
        else
            return (weight[I] * frames[-I]) / denominator + total;
    }

    template <typename Lanes, int... I>
    static Lanes Accumulate(const double* weight, const Lanes* frames, std::integer_sequence<int, I...>)
    {
        Lanes total = Lanes{};
        ((total = Term<I>(weight, frames, total)), ...);
        return total;
    }
};
