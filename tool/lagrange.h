#pragma once
// Lagrange interpolation, evaluated in one fixed order of IEEE double
// operations so that its results are defined to the last bit.

#include <cstdint>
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
// a double or a vector of doubles, one lane per channel). The nodes differ by
// whole frames, so every denominator is a small integer known in advance; a
// division by 1, -1, 2, -2 or 4 is done as the multiplication by its
// reciprocal, which is exact and gives the same bits. The numerators are
// shared by the channels. Each lane equals LagrangeInterpolate's result with
// nodes[k] = newest - k and samples[k] that channel's sample of frame newest - k.
template <int Degree, typename Lanes>
struct FrameLagrange {
    static_assert(Degree >= 1 && Degree <= 4, "degree 1 to 4");

    // frames[-k] holds frame newest - k.
    static Lanes Evaluate(std::int64_t newest, double point, const Lanes* frames)
    {
        // newest - j converted, as one conversion and exact subtractions.
        const double node = static_cast<double>(newest);
        double distance[Degree + 1];
        for (int j = 0; j <= Degree; ++j)
            distance[j] = point - (node - j);
        double numerator[Degree + 1];
        for (int i = 0; i <= Degree; ++i) {
            double product = 1.0;
            for (int j = 0; j <= Degree; ++j) {
                if (j != i)
                    product = distance[j] * product;
            }
            numerator[i] = product;
        }
        return Accumulate(numerator, frames, std::make_integer_sequence<int, Degree + 1>{});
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

    static constexpr bool ExactReciprocal(double d)
    {
        return d == 1.0 || d == -1.0 || d == 2.0 || d == -2.0 || d == 4.0;
    }

    template <int I>
    static Lanes Term(const double* numerator, const Lanes* frames, Lanes total)
    {
        constexpr double denominator = Denominator(I);
        const Lanes product = numerator[I] * frames[-I];
        if constexpr (ExactReciprocal(denominator))
            return product * (1.0 / denominator) + total;
        else
            return product / denominator + total;
    }

    template <int... I>
    static Lanes Accumulate(const double* numerator, const Lanes* frames, std::integer_sequence<int, I...>)
    {
        Lanes total = Lanes{};
        ((total = Term<I>(numerator, frames, total)), ...);
        return total;
    }
};
