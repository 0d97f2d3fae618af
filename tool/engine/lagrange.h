#pragma once
// Lagrange interpolation, evaluated in one fixed order of IEEE double
// operations so that its results are defined to the last bit.

// The value at `point` of the polynomial of degree `degree` through the points
// (nodes[j], samples[j]), j = 0..degree, the nodes pairwise different:
//   total = 0; for i ascending: numerator = denominator = 1;
//     for j ascending, j != i: numerator = (point - nodes[j]) * numerator,
//                              denominator = (nodes[i] - nodes[j]) * denominator;
//     total = (numerator * samples[i]) / denominator + total.
double LagrangeInterpolate(int degree, const double* nodes, const double* samples, double point);
