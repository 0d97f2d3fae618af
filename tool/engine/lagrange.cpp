/*
 * Sums one Lagrange term per node, building each numerator and denominator afresh.
 */
#include "engine/lagrange.h"

double LagrangeInterpolate(int degree, const double* nodes, const double* samples, double point)
{
    double total = 0.0;
    for (int i = 0; i <= degree; ++i) {
        double numerator = 1.0;
        double denominator = 1.0;
        for (int j = 0; j <= degree; ++j) {
            if (j == i)
                continue;
            numerator = (point - nodes[j]) * numerator;
            denominator = (nodes[i] - nodes[j]) * denominator;
        }
        // Nodes 0 and 1, samples 10 and 20, point 0.25: 7.5, then 5 + 7.5 = 12.5.
        total = (numerator * samples[i]) / denominator + total;
    }
    return total;
}
