// Involute function and its inverse, angular tooth thickness, overlap ratio and hand texts.
#include "geometry/involute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/external_outline.h"
#include "texts/text_table.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The involute from its definition as an integral, inv(a) = integral of tan^2 t dt from 0 to a,
// in long double: 20-point Gauss-Legendre quadrature below half a radian, where the integrand is
// smooth far beyond the interval; tan a - a above, where it keeps all the digits a double needs.
long double ReferenceInvolute(long double a) {
    if (a >= 0.5L) {
        return std::tan(a) - a;
    }
    constexpr int kNodes = 20;
    static long double nodes[kNodes];
    static long double weights[kNodes];
    static bool ready = false;
    if (!ready) {
        // Roots of the Legendre polynomial P20 by Newton's method from Chebyshev guesses.
        for (int i = 0; i < kNodes; ++i) {
            long double x =
                std::cos(std::numbers::pi_v<long double> * (i + 0.75L) / (kNodes + 0.5L));
            long double dp = 0.0L;
            for (int it = 0; it < 100; ++it) {
                long double p0 = 1.0L;
                long double p1 = x;
                for (int n = 2; n <= kNodes; ++n) {
                    const long double p2 = ((2.0L * n - 1.0L) * x * p1 - (n - 1.0L) * p0) / n;
                    p0 = p1;
                    p1 = p2;
                }
                dp = kNodes * (x * p1 - p0) / (x * x - 1.0L);
                x -= p1 / dp;
            }
            nodes[i] = x;
            weights[i] = 2.0L / ((1.0L - x * x) * dp * dp);
        }
        ready = true;
    }
    long double sum = 0.0L;
    for (int i = 0; i < kNodes; ++i) {
        const long double t = std::tan(0.5L * a * (nodes[i] + 1.0L));
        sum += weights[i] * t * t;
    }
    return 0.5L * a * sum;
}

// The root of inv(a) = v by bisection in long double.
long double ReferenceInverseInvolute(long double v) {
    long double lo = 0.0L;
    long double hi = std::numbers::pi_v<long double> / 2.0L;
    for (int i = 0; i < 200; ++i) {
        const long double mid = 0.5L * (lo + hi);
        (ReferenceInvolute(mid) < v ? lo : hi) = mid;
    }
    return 0.5L * (lo + hi);
}

GearData SpurGear() {
    GearData g;
    g.mn = 2.0;
    g.z = 20;
    g.alphaN = 20.0 * kDeg;
    g.b = 20.0;
    GenerateExternalGear(g, 1);
    return g;
}

}  // namespace

TEST(Involute, InverseReturnsTheAngleToFullPrecision) {
    for (const double deg : {20.0, 35.0, 45.0, 60.0}) {
        SCOPED_TRACE(deg);
        const double alpha = deg * kDeg;
        EXPECT_DOUBLE_EQ(InverseInvolute(Involute(alpha)), alpha);
    }
    // At small angles tan a - a cancels, which limits the relative precision.
    for (const double deg : {0.5, 5.0, 10.0}) {
        SCOPED_TRACE(deg);
        const double alpha = deg * kDeg;
        EXPECT_NEAR(InverseInvolute(Involute(alpha)), alpha, 1e-12 * alpha);
    }
    EXPECT_NEAR(Involute(20.0 * kDeg), 0.014904383867336, 1e-15);
}

TEST(Involute, InverseIsExactFromTinyToHugeArguments) {
    // v from 1e-9 (a = 0.08 deg) to 100 (a = 89.4 deg), in 400 logarithmic steps. The start
    // (3v)^(1/3) lies beyond pi/2 for v above 1.29 and used to land on another branch.
    for (int i = 0; i <= 400; ++i) {
        const double v = std::pow(10.0, -9.0 + 11.0 * i / 400.0);
        SCOPED_TRACE(v);
        const double want = static_cast<double>(ReferenceInverseInvolute(v));
        const double got = InverseInvolute(v);
        EXPECT_LE(std::abs(got - want), 2.0 * std::numeric_limits<double>::epsilon() * want);
    }
    // Beyond the involute of the largest angle a double holds below pi/2 (the double nearest
    // pi/2 lies just below it), that angle is the nearest answer.
    EXPECT_EQ(InverseInvolute(1e300), std::numbers::pi / 2.0);
}

TEST(Involute, InverseOfNoInvoluteIsTheBaseCircle) {
    // Newton's step divides by tan^2 a, which vanishes at 0: no NaN may come out.
    EXPECT_EQ(InverseInvolute(0.0), 0.0);
    EXPECT_EQ(InverseInvolute(-1e-3), 0.0);
}

TEST(HalfToothAngle, IsConstantBelowTheBaseCircleAndFallsAboveIt) {
    const GearData g = SpurGear();
    ASSERT_EQ(g.valid, 1);
    const double atBase = HalfToothAngle(g, g.rb);
    EXPECT_EQ(HalfToothAngle(g, g.rf), atBase);
    EXPECT_EQ(HalfToothAngle(g, 0.5 * g.rb), atBase);
    // On the reference circle the tooth is st wide.
    EXPECT_NEAR(HalfToothAngle(g, g.r), g.st / (2.0 * g.r), 1e-15);
    EXPECT_LT(HalfToothAngle(g, g.ra), HalfToothAngle(g, g.r));
    EXPECT_NEAR(2.0 * g.ra * HalfToothAngle(g, g.ra), g.sa, 1e-12);

    const Point p = FlankPoint(g, g.r);
    EXPECT_NEAR(std::hypot(p.x, p.y), g.r, 1e-12);
    EXPECT_NEAR(std::atan2(p.y, p.x), g.st / (2.0 * g.r), 1e-15);
}

TEST(OverlapRatio, IsFaceAdvanceOverNormalPitch) {
    GearData g = SpurGear();
    EXPECT_EQ(OverlapRatio(g), 0.0);
    g.beta = 15.0 * kDeg;
    EXPECT_NEAR(OverlapRatio(g), 20.0 * std::sin(15.0 * kDeg) / (std::numbers::pi * 2.0), 1e-15);
}

TEST(HandText, NamesTheHandInBothLanguages) {
    EXPECT_EQ(HandText(EnglishTexts(), 1), "right");
    EXPECT_EQ(HandText(EnglishTexts(), -1), "left");
    EXPECT_EQ(HandText(EnglishTexts(), 0), "right");
    EXPECT_EQ(HandText(DutchTexts(), 1), "rechts");
    EXPECT_EQ(HandText(DutchTexts(), -1), "links");
}
