// Global B-spline interpolation with averaged knots: the curve (or one direction of a surface)
// that passes through every data point at its parameter.
#pragma once

#include <string>
#include <vector>

struct SplineInterpolation {
    int degree = 0;             // min(3, count - 1)
    std::vector<double> knots;  // count + degree + 1 values, clamped at 0 and 1
    int count = 0;              // number of data points = number of control points
    // The collocation matrix A[r][i] = N(i, degree)(t[r]), factorised as A = L U without row
    // exchanges: it is totally positive for averaged knots, so no pivot is needed. Row r keeps
    // the columns first[r] ... first[r] + degree.
    std::vector<int> first;
    std::vector<double> lu;  // count rows of degree + 1 entries
};

// Sets up the interpolation at the parameters t (increasing, t[0] = 0, last = 1, at least two).
SplineInterpolation InterpolateAt(const std::vector<double>& t);

// The control points for the data values (one value per parameter), in place: afterwards
// values[i] is the control value i. Coordinates are solved one at a time.
void SolveControlValues(const SplineInterpolation& spline, std::vector<double>& values);

// The knot vector as STEP writes it: the multiplicities ("4,1,4") and the distinct knots with
// ten decimals ("0.0000000000,0.5000000000,1.0000000000"); knots closer than 1e-12 are one.
struct KnotTexts {
    std::string multiplicities;
    std::string knots;
};
KnotTexts StepKnotTexts(const std::vector<double>& knots);
