// Dimension between two balls of a ring gear, against balls placed numerically between the
// involute flanks of the space.
#include "geometry/ring_inspection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "geometry/ring_outline.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

struct RingCase {
    const char* name;
    double mn;
    int64_t z;
    double x;
    double betaDeg;
    double As;
};

// The upper flank of space 0 from the textbook: the involute that leaves the base circle at the
// half angle e / (2 r) + inv(at) from the space centre line, e = mt (pi/2 + 2 x tan an) with the
// allowance as extra shift. A point at roll parameter tau lies tau rb along the tangent from the
// base circle point at polar angle baseAngle - tau; the flank normal there is that tangent.
struct Flank {
    double rb = 0.0;
    double baseAngle = 0.0;

    explicit Flank(const RingCase& c) {
        const double cosB = std::cos(c.betaDeg * kDeg);
        const double mt = c.mn / cosB;
        const double tanAn = std::tan(20.0 * kDeg);
        const double at = std::atan(tanAn / cosB);
        const double r = mt * static_cast<double>(c.z) / 2.0;
        rb = r * std::cos(at);
        const double shift = c.x + c.As / (2.0 * c.mn * tanAn);
        baseAngle = (mt * (kPi / 2.0 + 2.0 * shift * tanAn)) / (2.0 * r) + std::tan(at) - at;
    }

    Point BasePoint(double tau) const {
        const double phi = baseAngle - tau;
        return Point{rb * std::cos(phi), rb * std::sin(phi)};
    }

    Point At(double tau) const {
        const double phi = baseAngle - tau;
        return Point{rb * (std::cos(phi) - tau * std::sin(phi)),
                     rb * (std::sin(phi) + tau * std::cos(phi))};
    }

    double TauAt(double R) const { return std::sqrt(R * R / (rb * rb) - 1.0); }

    // Distance from the point (rho, 0) on the space centre line to the flank: a coarse scan of
    // the roll parameter, then golden sections around the nearest sample.
    double DistanceFrom(double rho) const {
        const auto d = [&](double tau) {
            const Point p = At(tau);
            return std::hypot(p.x - rho, p.y);
        };
        const int n = 2000;
        const double tauMax = 1.5;
        int best = 0;
        for (int i = 1; i <= n; ++i) {
            if (d(tauMax * i / n) < d(tauMax * best / n)) {
                best = i;
            }
        }
        double lo = tauMax * std::max(best - 1, 0) / n;
        double hi = tauMax * std::min(best + 1, n) / n;
        const double g = (std::sqrt(5.0) - 1.0) / 2.0;
        for (int i = 0; i < 200; ++i) {
            const double a = hi - g * (hi - lo);
            const double b = lo + g * (hi - lo);
            if (d(a) < d(b)) {
                hi = b;
            } else {
                lo = a;
            }
        }
        return d((lo + hi) / 2.0);
    }
};

GearData MakeRing(const RingCase& c) {
    GearData g;
    GenerateRingGear(g, c.mn, c.z, c.x, 20.0, 10.0, 6.0, c.As, c.betaDeg, 1, 1, 0.0);
    return g;
}

const RingCase kCases[] = {
    {"even teeth", 2.0, 60, 0.0, 0.0, 0.0},
    {"odd teeth: balls half a pitch off opposite", 2.0, 61, 0.0, 0.0, 0.0},
    {"helical, shifted, widened", 1.0, 40, 0.3, 15.0, 0.05},
    {"small module: ball in steps of 0.01 mm", 0.5, 50, 0.0, 0.0, 0.0},
    {"measuring circle inside the base circle", 2.0, 12, -0.8, 0.0, 0.0},
    {"narrowed space: the balls stay outside the tip circle", 2.0, 30, 0.0, 0.0, -0.5},
};

}  // namespace

// The ball of the stored size, laid in the space so that it touches both flanks: its centre
// radius gives the dimension between two balls.
TEST(RingInspection, BallsTouchingBothFlanksGiveTheDimension) {
    for (const RingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const GearData g = MakeRing(c);
        ASSERT_EQ(g.valid, 1);
        const Flank flank(c);
        const double radius = g.dBall / (2.0 * std::cos(g.betaB));  // transverse section
        // The space narrows outward: bisect for the centre where the ball just touches.
        double lo = g.ra - 2.0 * radius;
        double hi = g.rf;
        for (int i = 0; i < 100; ++i) {
            const double mid = (lo + hi) / 2.0;
            if (flank.DistanceFrom(mid) > radius) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        const double rM = (lo + hi) / 2.0;
        const double z = static_cast<double>(c.z);
        const double between =
            (c.z % 2 == 0 ? 2.0 * rM : 2.0 * rM * std::cos(kPi / (2.0 * z))) - g.dBall;
        EXPECT_NEAR(g.Mball, between, 1e-7);
        EXPECT_EQ(g.ballProtrudes, g.ra > rM - g.dBall / 2.0 ? 1 : 0);
        EXPECT_EQ(g.kSpan, 0);
        EXPECT_EQ(g.Wk, 0.0);
    }
}

// The ball is sized to touch the flank on the circle x mn outside the reference circle (the
// middle of the flank when that misses the involute), rounded to whole steps.
TEST(RingInspection, BallSizeTouchesTheMeasuringCircle) {
    for (const RingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const GearData g = MakeRing(c);
        ASSERT_EQ(g.valid, 1);
        const Flank flank(c);
        const double top = std::max(g.ra, g.rb);
        double ry = g.r + c.x * c.mn;
        if (top >= ry || g.rf <= ry) {
            ry = (top + g.rf) / 2.0;
        }
        // The flank normal at ry runs through the base circle point of the involute; where it
        // meets the space centre line lies the centre of the ball touching at ry.
        const double tau = flank.TauAt(ry);
        const Point p = flank.At(tau);
        const Point t = flank.BasePoint(tau);
        const double s = p.y / (p.y - t.y);
        const Point centre{p.x + s * (t.x - p.x), 0.0};
        const double raw = 2.0 * std::hypot(p.x - centre.x, p.y) * std::cos(g.betaB);
        const double step = raw < 1.0 ? 0.01 : 0.05;
        EXPECT_LE(std::abs(g.dBall - raw), step / 2.0 + 1e-9) << "raw " << raw;
        EXPECT_NEAR(g.dBall / step, std::round(g.dBall / step), 1e-9);
    }
}

TEST(RingInspection, BothProtrudingAndHiddenBallsOccur) {
    EXPECT_EQ(MakeRing(kCases[0]).ballProtrudes, 1);
    EXPECT_EQ(MakeRing(kCases[5]).ballProtrudes, 0);
}
