// Span measurement and dimension over balls of external gears.
#include "geometry/inspection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "geometry/external_outline.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// A figure not given.
const double n = std::nan("");

GearData GeneratedGear(double mn, int64_t z, double x, double betaDeg = 0.0,
                       double alphaNDeg = 20.0) {
    GearData g;
    g.mn = mn;
    g.z = z;
    g.x = x;
    g.alphaN = alphaNDeg * kDeg;
    g.beta = betaDeg * kDeg;
    GenerateExternalGear(g, 1);
    return g;
}

struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y, k * a.z};
}
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Norm(Vec a) {
    return std::sqrt(Dot(a, a));
}

// One flank of a helical gear as a surface: the involute of the transverse section, turned
// along the axis at the helix angle beta on the reference circle (the twist is z tan(beta) / r
// per unit length). side = +1 is the flank at +psi from the centre line of tooth `tooth`, -1
// the one at -psi. Built from the textbook involute and the helix, not from the program's code.
struct Flank {
    const GearData* gear;
    int64_t tooth;
    double side;
};

Vec FlankPoint3(const Flank& f, double R, double axial) {
    const GearData& g = *f.gear;
    const double alphaR = std::acos(g.rb / R);
    const double inv = [](double a) { return std::tan(a) - a; }(g.alphaT);
    const double psi = g.st / (2.0 * g.r) + inv - (std::tan(alphaR) - alphaR);
    const double angle =
        2.0 * std::numbers::pi * static_cast<double>(f.tooth) / static_cast<double>(g.z) +
        f.side * psi + axial * std::tan(g.beta) / g.r;
    return {R * std::cos(angle), R * std::sin(angle), axial};
}

// Unit normal of the flank surface, by differences.
Vec FlankNormal(const Flank& f, double R, double axial) {
    const double h = 1e-6 * R;
    const Vec dR =
        (1.0 / (2.0 * h)) * (FlankPoint3(f, R + h, axial) - FlankPoint3(f, R - h, axial));
    const Vec dA =
        (1.0 / (2.0 * h)) * (FlankPoint3(f, R, axial + h) - FlankPoint3(f, R, axial - h));
    const Vec n = Cross(dR, dA);
    return (1.0 / Norm(n)) * n;
}

// Where the line p + w n meets the flank: Newton's method on (R, axial, w) from a guess.
bool MeetFlank(const Flank& f, Vec p, Vec n, double& R, double& axial, double& w) {
    for (int it = 0; it < 60; ++it) {
        const Vec residual = FlankPoint3(f, R, axial) - (p + w * n);
        if (Norm(residual) < 1e-13) {
            return true;
        }
        const double h = 1e-7 * R;
        const Vec dR = (1.0 / h) * (FlankPoint3(f, R + h, axial) - FlankPoint3(f, R, axial));
        const Vec dA = (1.0 / h) * (FlankPoint3(f, R, axial + h) - FlankPoint3(f, R, axial));
        const Vec dW = -1.0 * n;
        // Solve [dR dA dW] (a, b, c) = -residual by Cramer's rule.
        const double det = Dot(dR, Cross(dA, dW));
        const Vec rhs = -1.0 * residual;
        R += Dot(rhs, Cross(dA, dW)) / det;
        axial += Dot(dR, Cross(rhs, dW)) / det;
        w += Dot(dR, Cross(dA, rhs)) / det;
    }
    return Norm(FlankPoint3(f, R, axial) - (p + w * n)) < 1e-9;
}

// The point of the involute flank at +psi of tooth 0 nearest to a point in the space after it,
// with R from the base circle up to rMax: golden sections, along the axis inside along the
// radius.
double NearestFlankPoint(const GearData& g, Vec centre, double rMax, double& R, double& axial) {
    const Flank flank{&g, 0, 1.0};
    auto nearestAlongAxis = [&](double r, double& a) {
        double lo = -g.dBall;
        double hi = g.dBall;
        for (int i = 0; i < 200; ++i) {
            const double m1 = lo + (hi - lo) * 0.382;
            const double m2 = lo + (hi - lo) * 0.618;
            if (Norm(FlankPoint3(flank, r, m1) - centre) <
                Norm(FlankPoint3(flank, r, m2) - centre)) {
                hi = m2;
            } else {
                lo = m1;
            }
        }
        a = 0.5 * (lo + hi);
        return Norm(FlankPoint3(flank, r, a) - centre);
    };
    double lo = g.rb;
    double hi = rMax;
    for (int i = 0; i < 200; ++i) {
        const double m1 = lo + (hi - lo) * 0.382;
        const double m2 = lo + (hi - lo) * 0.618;
        if (nearestAlongAxis(m1, axial) < nearestAlongAxis(m2, axial)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    R = 0.5 * (lo + hi);
    return nearestAlongAxis(R, axial);
}

// Centre of the ball in the space after tooth 0, in the plane z = 0, from the dimension over
// balls (for odd z the two balls sit half a pitch off opposite).
Vec BallCentre(const GearData& g) {
    const double z = static_cast<double>(g.z);
    const double spread = g.z % 2 == 0 ? 1.0 : std::cos(std::numbers::pi / (2.0 * z));
    const double rM = (g.Mball - g.dBall) / (2.0 * spread);
    return {rM * std::cos(std::numbers::pi / z), rM * std::sin(std::numbers::pi / z), 0.0};
}

}  // namespace

TEST(Inspection, MatchesTheWorkedExamples) {
    struct Case {
        const char* name;
        double mn;
        int64_t z;
        double betaDeg;
        int64_t kSpan;
        double Wk, rWk, bMinWk, dBall, Mball, rBallContact;
        int64_t ballProtrudes;
    };
    // Figures not given for a case are NaN and not compared.
    const Case cases[] = {
        {"spur, even z: over two pins", 2.0, 20, 0.0, 3, 15.321, 20.295, 0.0, 3.45, 44.760, 20.001,
         1},
        {"spur, odd z: balls half a pitch off", 2.0, 21, 0.0, 3, 15.349, n, 0.0, 3.45, 46.644, n,
         1},
        {"helical 15 deg", 2.0, 20, 15.0, 3, 15.379, n, 3.740, 3.45, 46.182, n, 1},
        {"small module: ball in 0.01 mm steps", 0.5, 12, 0.0, 2, n, n, 0.0, 0.88, n, n, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GearData g = GeneratedGear(c.mn, c.z, 0.0, c.betaDeg);
        ASSERT_EQ(g.valid, 1);
        EXPECT_EQ(g.kSpan, c.kSpan);
        const auto expectNear = [](double value, double want, double tol) {
            if (!std::isnan(want)) {
                EXPECT_NEAR(value, want, tol);
            }
        };
        expectNear(g.Wk, c.Wk, 5e-4);
        expectNear(g.rWk, c.rWk, 5e-4);
        expectNear(g.bMinWk, c.bMinWk, 5e-4);
        expectNear(g.dBall, c.dBall, 1e-12);
        expectNear(g.Mball, c.Mball, 5e-4);
        expectNear(g.rBallContact, c.rBallContact, 5e-4);
        EXPECT_EQ(g.ballProtrudes, c.ballProtrudes);
    }
}

TEST(Inspection, SpanStaysWithinTheTeethForEveryShift) {
    // A strongly negative shift puts the measuring circle inside the base circle; the span
    // falls back to one tooth instead of becoming undefined.
    for (const int64_t z : {6, 9, 20, 60, 200}) {
        for (const double x : {-1.0, -0.5, 0.0, 1.0, 2.0, 3.0}) {
            SCOPED_TRACE(::testing::Message() << "z=" << z << " x=" << x);
            const GearData g = GeneratedGear(1.0, z, x);
            if (g.valid == 0) {
                continue;
            }
            EXPECT_GE(g.kSpan, 1);
            EXPECT_LE(g.kSpan, z - 1);
            EXPECT_TRUE(std::isfinite(g.Wk));
            EXPECT_TRUE(std::isfinite(g.Mball));
            EXPECT_GT(g.dBall, 0.0);
        }
    }
    const GearData shifted = GeneratedGear(2.0, 20, -1.0);
    ASSERT_EQ(shifted.valid, 1);
    EXPECT_EQ(shifted.kSpan, 1);
}

// The two contact points are checked on the flank surfaces themselves. Span: from a point of
// the first outer flank, its normal is followed across the k teeth to the opposite outer flank;
// it meets that flank square (a common normal), after Wk; and where both ends lie at the same
// radius, that radius is rWk. Ball: the point of the flank nearest the ball's centre lies D/2
// away (the ball touches there) and at the radius rBallContact.
TEST(Inspection, ContactPointsLieWhereTheFlankSurfacesPutThem) {
    struct Case {
        const char* name;
        double mn;
        int64_t z;
        double x, betaDeg, alphaNDeg;
        double rWk, Mball, rBallContact;  // the printed figures
    };
    const Case cases[] = {
        {"spur, pins", 2.0, 20, 0.0, 0.0, 20.0, 20.295, 44.760, 20.001},
        {"helical 15 deg", 2.0, 20, 0.0, 15.0, 20.0, 20.762, 46.182, 20.716},
        {"helical 30 deg: anvils touch near the pitch circle", 1.0, 40, 0.0, 30.0, 20.0, 23.053,
         48.519, 23.108},
        {"helical 20 deg, odd z, shifted", 3.0, 21, 0.4, 20.0, 20.0, n, n, n},
        {"6 teeth, x = 1.2, 25 deg: large pins", 1.0, 6, 1.2, 0.0, 25.0, n, 24.560, n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GearData g = GeneratedGear(c.mn, c.z, c.x, c.betaDeg, c.alphaNDeg);
        ASSERT_EQ(g.valid, 1);

        // Span over k teeth: the flank at -psi of tooth 0 and the one at +psi of tooth k - 1.
        const Flank first{&g, 0, -1.0};
        const Flank last{&g, g.kSpan - 1, 1.0};
        // Follows the common normal from radius R1 on the first flank; returns the radius at
        // which it meets the last one, and the length and squareness there.
        auto across = [&](double R1, double& length, double& skew) {
            const Vec p = FlankPoint3(first, R1, 0.0);
            Vec n = FlankNormal(first, R1, 0.0);
            // Into the tooth, toward the other flanks.
            const Vec turning{-p.y, p.x, 0.0};
            if (Dot(n, turning) < 0.0) {
                n = -1.0 * n;
            }
            // Start from where the line is Wk long.
            const Vec guess = p + g.Wk * n;
            double R2 = std::hypot(guess.x, guess.y);
            double w = g.Wk;
            double axial = guess.z;
            EXPECT_TRUE(MeetFlank(last, p, n, R2, axial, w));
            length = w;
            skew = Norm(Cross(n, FlankNormal(last, R2, axial)));
            return R2;
        };
        double length = 0.0;
        double skew = 0.0;
        double lo = g.rb * 1.0001;
        double hi = 1.5 * g.ra;
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            (across(mid, length, skew) > mid ? lo : hi) = mid;
        }
        EXPECT_NEAR(length, g.Wk, 1e-7);
        EXPECT_LT(skew, 1e-7);
        EXPECT_NEAR(lo, g.rWk, 1e-6);
        if (!std::isnan(c.rWk)) {
            EXPECT_NEAR(g.rWk, c.rWk, 5e-4);
        }

        // Ball in the space after tooth 0, its centre on the space centre line at z = 0.
        const Vec centre = BallCentre(g);
        double contact = 0.0;
        double axial = 0.0;
        // The involute continued beyond the tip, where the contact may lie.
        const double distance = NearestFlankPoint(g, centre, 1.5 * g.ra, contact, axial);

        EXPECT_NEAR(distance, g.dBall / 2.0, 1e-7);
        EXPECT_NEAR(contact, g.rBallContact, 1e-5);
        if (!std::isnan(c.Mball)) {
            EXPECT_NEAR(g.Mball, c.Mball, 5e-4);
        }
        if (!std::isnan(c.rBallContact)) {
            EXPECT_NEAR(g.rBallContact, c.rBallContact, 5e-4);
        }
    }
}

// A ball is given only where it rests on the involute, between the root form circle and the tip.
// Decided here on the flank surface: the involute point nearest to the ball's centre must lie
// D/2 away (else the ball touches no involute at all) and between rFf and ra.
TEST(Inspection, BallIsGivenOnlyWhereItRestsOnTheInvolute) {
    struct Case {
        const char* name;
        double mn;
        int64_t z;
        double x, betaDeg, alphaNDeg;
        bool usable;
    };
    const Case cases[] = {
        {"m 2, z 20", 2.0, 20, 0.0, 0.0, 20.0, true},
        {"m 2, z 6, x -0.3: a 43.95 mm pin would rest on the tips", 2.0, 6, -0.3, 0.0, 20.0, false},
        {"m 2, z 3, x 0.5: a 25.9 mm ball, but on the involute", 2.0, 3, 0.5, 0.0, 20.0, true},
        {"3 teeth, helical 45 deg: the ball sits above the tip", 1.0, 3, -0.7, 45.0, 25.0, false},
        {"3 teeth, helical 45 deg: the ball sits in the fillet", 1.0, 3, -0.3, 45.0, 25.0, false},
        {"3 teeth: no ball position on the flanks at all", 1.0, 3, -0.1, 0.0, 20.0, false},
        {"12 teeth, undercut", 2.0, 12, 0.0, 0.0, 20.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GearData g = GeneratedGear(c.mn, c.z, c.x, c.betaDeg, c.alphaNDeg);
        ASSERT_EQ(g.valid, 1);
        double R = 0.0;
        double axial = 0.0;
        // Only the real flank, up to the tip.
        const double distance = NearestFlankPoint(g, BallCentre(g), g.ra, R, axial);
        const bool rests =
            std::abs(distance - g.dBall / 2.0) < 1e-6 && R >= g.rFf && R < g.ra - 1e-9 * g.ra;
        EXPECT_EQ(rests, c.usable) << "contact R = " << R << " rFf = " << g.rFf << " ra = " << g.ra
                                   << " distance - D/2 = " << distance - g.dBall / 2.0;
        EXPECT_EQ(g.ballOnInvolute, c.usable ? 1 : 0);
    }
}
