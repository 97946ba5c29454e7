// B-spline interpolation: the averaged knots, their STEP texts, and a curve that passes through
// every data point at its parameter, also for many and unevenly spaced points.
#include "export/spline_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The B-spline with the control values at t, by the plain Cox-de Boor recursion (the last knot
// belongs to the last span that is not empty).
double Basis(const std::vector<double>& U, int i, int p, double t) {
    // The p = 0 case uses half-open spans, which leave t equal to the last knot outside every
    // span; last puts it in the final span of nonzero width, so the curve is defined at the end.
    // Terms over a zero-width span are skipped, the 0/0 = 0 rule of repeated knots.
    if (p == 0) {
        const bool last = t == U.back() && U[i] < U[i + 1] && U[i + 1] == U.back();
        return (U[i] <= t && t < U[i + 1]) || last ? 1.0 : 0.0;
    }
    double value = 0.0;
    if (U[i + p] - U[i] > 0.0) {
        value += (t - U[i]) / (U[i + p] - U[i]) * Basis(U, i, p - 1, t);
    }
    if (U[i + p + 1] - U[i + 1] > 0.0) {
        value += (U[i + p + 1] - t) / (U[i + p + 1] - U[i + 1]) * Basis(U, i + 1, p - 1, t);
    }
    return value;
}

// Sums s.count basis functions, so control needs at least s.count values.
double Evaluate(const SplineInterpolation& s, const std::vector<double>& control, double t) {
    double value = 0.0;
    for (int i = 0; i < s.count; ++i) {
        value += control[i] * Basis(s.knots, i, s.degree, t);
    }
    return value;
}

TEST(SplineInterpolation, DegreeAndAveragedKnots) {
    struct Case {
        const char* name;
        std::vector<double> t;
        int degree;
        const char* multiplicities;
        const char* knots;
    };
    const Case kCases[] = {
        {"two points: a line", {0.0, 1.0}, 1, "2,2", "0.0000000000,1.0000000000"},
        {"three points: a parabola", {0.0, 0.4, 1.0}, 2, "3,3", "0.0000000000,1.0000000000"},
        {"four points: one cubic piece",
         {0.0, 0.2, 0.7, 1.0},
         3,
         "4,4",
         "0.0000000000,1.0000000000"},
        {"five even points: the inner knot is the mean of three",
         {0.0, 0.25, 0.5, 0.75, 1.0},
         3,
         "4,1,4",
         "0.0000000000,0.5000000000,1.0000000000"},
        {"six points",
         {0.0, 0.1, 0.2, 0.6, 0.9, 1.0},
         3,
         "4,1,1,4",
         "0.0000000000,0.3000000000,0.5666666667,1.0000000000"},
    };
    for (const Case& c : kCases) {
        const SplineInterpolation s = InterpolateAt(c.t);
        EXPECT_EQ(s.degree, c.degree) << c.name;
        EXPECT_EQ(s.knots.size(), c.t.size() + c.degree + 1) << c.name;
        const KnotTexts texts = StepKnotTexts(s.knots);
        EXPECT_EQ(texts.multiplicities, c.multiplicities) << c.name;
        EXPECT_EQ(texts.knots, c.knots) << c.name;
    }
}

TEST(SplineInterpolation, KnotsCloserThanATrillionthAreOne) {
    // 0.5 and 0.5 + 1e-13 merge into one knot of multiplicity 2, while 0.5 + 1e-9 stays apart.
    const KnotTexts texts = StepKnotTexts({0.0, 0.0, 0.5, 0.5 + 1e-13, 0.5 + 1e-9, 1.0});
    EXPECT_EQ(texts.multiplicities, "2,2,1,1");
    EXPECT_EQ(texts.knots, "0.0000000000,0.5000000000,0.5000000010,1.0000000000");
}

TEST(SplineInterpolation, TheCurvePassesThroughEveryPoint) {
    struct Case {
        const char* name;
        int count;
        bool uneven;
    };
    const Case kCases[] = {
        {"two", 2, false},
        {"three", 3, true},
        {"four", 4, true},
        {"fifteen even", 15, false},
        {"fifteen uneven", 15, true},
        {"two hundred sections", 200, false},
    };
    for (const Case& c : kCases) {
        std::vector<double> t(c.count);
        for (int i = 0; i < c.count; ++i) {
            const double u = static_cast<double>(i) / (c.count - 1);
            // The uneven spacing is 1.6u² - 0.6u³, increasing from 0 to 1 and near 1.6u² at the
            // start, so points crowd there.
            t[i] = c.uneven ? u * u * (3.0 - 2.0 * u) * 0.3 + 0.7 * u * u : u;
        }
        // Set to exactly 1, since Basis counts the end only when t equals the last knot exactly,
        // which the formula may miss by rounding.
        t.back() = 1.0;
        std::vector<double> values(c.count);
        for (int i = 0; i < c.count; ++i) {
            values[i] = std::sin(3.0 * t[i]) + 0.1 * i;
        }
        const SplineInterpolation s = InterpolateAt(t);
        std::vector<double> control = values;
        // Replaces the values in place with control values whose curve passes through every point.
        SolveControlValues(s, control);
        // Clamped: the ends are the first and last point themselves.
        EXPECT_EQ(control.front(), values.front()) << c.name;
        EXPECT_EQ(control.back(), values.back()) << c.name;
        for (int i = 0; i < c.count; ++i) {
            EXPECT_NEAR(Evaluate(s, control, t[i]), values[i], 1e-12) << c.name << " point " << i;
        }
    }
}

}  // namespace
