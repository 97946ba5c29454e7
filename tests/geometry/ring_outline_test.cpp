// Ring gears: main dimensions, the tip raise and the tip adjustments, the space layout, the
// fillets of narrow spaces, the rings that cannot be cut, and the ring tip limit of a pair.
#include "geometry/ring_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "geometry/external_outline.h"
#include "geometry/involute.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

struct RingInputs {
    double mn = 2.0;
    int64_t z = 60;
    double x = 0.0;
    double alphaNDeg = 20.0;
    double rim = 6.0;
    double As = 0.0;
    double betaDeg = 0.0;
    double raLimit = 0.0;
    int d = 1;
};

GearData Ring(const RingInputs& in) {
    GearData g;
    GenerateRingGear(g, in.mn, in.z, in.x, in.alphaNDeg, 10.0, in.rim, in.As, in.betaDeg, 1, in.d,
                     in.raLimit);
    return g;
}

double Radius(Point p) {
    return std::hypot(p.x, p.y);
}

}  // namespace

TEST(RingGear, MatchesTheWorkedExample) {
    const GearData g = Ring(RingInputs{});
    ASSERT_EQ(g.valid, 1);
    EXPECT_EQ(g.isInternal, 1);
    EXPECT_EQ(g.isRack, 0);
    EXPECT_NEAR(g.r, 60.0, 1e-12);
    EXPECT_NEAR(g.rb, 56.382, 5e-4);
    EXPECT_NEAR(g.ra, 58.0, 1e-12);
    EXPECT_NEAR(g.rf, 62.5, 1e-12);
    EXPECT_NEAR(g.rOuter, 68.5, 1e-12);
    EXPECT_NEAR(g.st, kPi, 1e-12);
    EXPECT_NEAR(g.sa, 1.833, 5e-4);
    EXPECT_EQ(g.rFf, g.ra);
    EXPECT_EQ(g.undercut, 0);
    EXPECT_EQ(g.pointed, 0);
    EXPECT_EQ(g.k, 0.0);
    EXPECT_EQ(g.helixShift, 0.0);
    // Flank, fillet, root arc, fillet, flank, tip arc in every space; 15 flank points, a fillet
    // of 9 points and arcs of 5.
    ASSERT_EQ(g.segments.size(), 6u * 60u);
    const RingSpaceLayout layout = RingOutlineLayout(g);
    EXPECT_TRUE(layout.fillets);
    EXPECT_TRUE(layout.rootArc);
    EXPECT_TRUE(layout.tipArc);
    const std::size_t sizes[] = {15, 9, 5, 9, 15, 5};
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(g.segments[j].size(), sizes[j]) << "segment " << j;
    }
    // The fillet of radius 0.5 meets the flank at R = 62.210; the flank starts on the tip circle.
    EXPECT_NEAR(Radius(g.segments[0].back()), 62.210, 5e-4);
    EXPECT_NEAR(Radius(g.segments[0].front()), 58.0, 1e-12);
    // Space 0 is centred on the +x axis, and the outline runs clockwise.
    EXPECT_GT(g.segments[0].front().y, 0.0);
    EXPECT_LT(g.segments[4].back().y, 0.0);
}

TEST(RingGear, TipCircleAdjustments) {
    struct Case {
        const char* name;
        RingInputs in;
        double ra;  // expected tip radius; NaN: compare with the base radius
        double k;
        int64_t undercut, pointed;
    };
    const double atBase = std::nan("");
    RingInputs helical;
    helical.mn = 1.0;
    helical.z = 24;
    helical.betaDeg = 15.0;
    RingInputs raised;  // nominal tip 58, root 62.5: a limit of 59 is honoured
    raised.raLimit = 59.0;
    RingInputs tooHigh;  // within 0.1 mn of the root circle: ignored
    tooHigh.raLimit = 62.35;
    RingInputs below;  // below the nominal tip circle: nothing to raise
    below.raLimit = 57.0;
    RingInputs wide;  // a space widened by a whole module leaves the ring tooth pointed
    wide.As = 2.0;
    const Case cases[] = {
        {"nominal", RingInputs{}, 58.0, 0.0, 0, 0},
        {"tip inside the base circle moves to it", helical, atBase, 0.0, 1, 0},
        {"tip raised to the limit asked for", raised, 59.0, 0.5, 0, 0},
        {"limit too close to the root circle", tooHigh, 58.0, 0.0, 0, 0},
        {"limit below the tip circle", below, 58.0, 0.0, 0, 0},
        {"pointed ring tooth", wide, -1.0, 0.0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GearData g = Ring(c.in);
        ASSERT_EQ(g.valid, 1);
        EXPECT_EQ(g.undercut, c.undercut);
        EXPECT_EQ(g.pointed, c.pointed);
        EXPECT_NEAR(g.k, c.k, 1e-12);
        if (std::isnan(c.ra)) {
            EXPECT_NEAR(g.rb, 11.625, 5e-4);
            EXPECT_DOUBLE_EQ(g.ra, g.rb);
        } else if (c.ra > 0.0) {
            EXPECT_NEAR(g.ra, c.ra, 1e-12);
        }
        if (c.pointed != 0) {
            // The tip circle lies where the two flanks of a ring tooth meet: no tip land, and
            // the flanks of neighbouring spaces end in one point on the tooth centre line.
            EXPECT_GT(g.ra, 58.1);
            EXPECT_NEAR(g.sa, 0.0, 1e-9);
            EXPECT_NEAR(HalfToothAngle(g, g.ra), kPi / 60.0, 1e-12);
            EXPECT_FALSE(RingOutlineLayout(g).tipArc);
            const Point tip = g.segments[0].front();
            EXPECT_NEAR(std::atan2(tip.y, tip.x), kPi / 60.0, 1e-12);
        }
    }
}

TEST(RingGear, NarrowSpaceFilletsMeetOnTheSpaceCentreLine) {
    RingInputs in;
    in.z = 30;
    in.x = 0.5;
    const GearData g = Ring(in);
    ASSERT_EQ(g.valid, 1);
    const RingSpaceLayout layout = RingOutlineLayout(g);
    EXPECT_TRUE(layout.fillets);
    EXPECT_FALSE(layout.rootArc);
    ASSERT_EQ(g.segments.size(), 5u * 30u);
    // Each fillet, carried on to the root circle, would touch it on the ray through its centre,
    // beyond the space centre line: the two touching points lie about 0.013 mm apart. Instead
    // the fillets end where they cross, one point on the centre line just inside the root circle.
    const ProfileSegment& fillet1 = g.segments[1];
    const ProfileSegment& fillet2 = g.segments[2];
    EXPECT_EQ(fillet1.back().x, fillet2.front().x);
    EXPECT_EQ(fillet1.back().y, fillet2.front().y);
    EXPECT_NEAR(fillet1.back().y, 0.0, 1e-12);
    const double rho = 0.5;
    const Point a = fillet1.front();
    const Point b = fillet1[fillet1.size() / 2];
    const Point c = fillet1.back();
    // Centre of the fillet circle through three of its points.
    const double den = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y;
    const double b2 = b.x * b.x + b.y * b.y;
    const double c2 = c.x * c.x + c.y * c.y;
    const Point m{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / den,
                  (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / den};
    EXPECT_NEAR(Radius(m) + rho, g.rf, 1e-6);
    EXPECT_LT(m.y, 0.0);
    EXPECT_NEAR(2.0 * g.rf * std::abs(std::atan2(m.y, m.x)), 0.013, 5e-4);
    EXPECT_LT(Radius(c), g.rf);
    EXPECT_GT(Radius(c), g.rf - 1e-3);
}

TEST(RingGear, SpaceClosingBeforeTheRootCircle) {
    // Shifted far out, the space narrows to nothing before the nominal root circle; the root
    // circle is taken in to where it closes.
    RingInputs in;
    in.z = 12;
    in.x = 1.5;
    const GearData g = Ring(in);
    ASSERT_EQ(g.valid, 1);
    EXPECT_LT(g.rf, g.r + 2.0 * (1.25 + 1.5) - 0.5);
    EXPECT_GT(HalfToothAngle(g, g.rf), 0.0);
    EXPECT_LT(HalfToothAngle(g, g.rf), 1e-9);
    EXPECT_NEAR(g.rOuter, g.rf + 6.0, 1e-12);
}

TEST(RingGear, RingsThatCannotBeCut) {
    struct Case {
        const char* name;
        RingInputs in;
        bool dimensionsStored;  // up to rOuter
    };
    RingInputs noRim;
    noRim.rim = 0.0;
    RingInputs fiveTeeth;
    fiveTeeth.z = 5;
    RingInputs noModule;
    noModule.mn = 0.0;
    RingInputs steep;
    steep.betaDeg = 85.0;
    RingInputs unreadable;
    unreadable.x = std::nan("");
    // Shifted so far in that the root circle lies inside the tip (base) circle.
    RingInputs noDepth;
    noDepth.z = 6;
    noDepth.x = -2.0;
    noDepth.alphaNDeg = 10.0;
    // The space has no width left at the tip circle.
    RingInputs closed;
    closed.z = 12;
    closed.x = -2.0;
    closed.alphaNDeg = 35.0;
    const Case cases[] = {
        {"no rim", noRim, true},
        {"five teeth", fiveTeeth, false},
        {"no module", noModule, false},
        {"helix angle 85 degrees", steep, false},
        {"shift not a number", unreadable, false},
        {"root circle inside the tip circle", noDepth, true},
        {"space closed at the tip circle", closed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearData g;
        g.rOuter = -1.0;
        g.segments = {{{1.0, 0.0}, {0.0, 1.0}}};
        g.valid = 1;
        GenerateRingGear(g, c.in.mn, c.in.z, c.in.x, c.in.alphaNDeg, 10.0, c.in.rim, c.in.As,
                         c.in.betaDeg, 1, 1, 0.0);
        EXPECT_EQ(g.valid, 0);
        EXPECT_TRUE(g.segments.empty());
        EXPECT_EQ(g.isInternal, 1);
        if (c.dimensionsStored) {
            EXPECT_NEAR(g.rOuter, g.rf + c.in.rim, 1e-12);
        } else {
            EXPECT_EQ(g.rOuter, -1.0);
        }
    }
}

TEST(RingGear, RegeneratingInPlaceGivesTheSameOutline) {
    RingInputs in;
    in.z = 45;
    in.x = 0.3;
    in.d = 3;
    GearData kept = Ring(RingInputs{});
    GenerateRingGear(kept, in.mn, in.z, in.x, in.alphaNDeg, 10.0, in.rim, in.As, in.betaDeg, 1,
                     in.d, in.raLimit);
    const GearData fresh = Ring(in);
    ASSERT_EQ(kept.valid, 1);
    ASSERT_EQ(kept.segments.size(), fresh.segments.size());
    for (std::size_t i = 0; i < fresh.segments.size(); ++i) {
        ASSERT_EQ(kept.segments[i].size(), fresh.segments[i].size());
        for (std::size_t j = 0; j < fresh.segments[i].size(); ++j) {
            EXPECT_EQ(kept.segments[i][j].x, fresh.segments[i][j].x);
            EXPECT_EQ(kept.segments[i][j].y, fresh.segments[i][j].y);
        }
    }
}

// The point of the line of action where the pinion's involute begins, constructed from the two
// base circles and the pinion's root form circle.
TEST(RingTipLimit, IsWhereThePinionInvoluteBeginsOnTheLineOfAction) {
    struct Case {
        const char* name;
        double mn;
        int64_t z1, z2;
        double x1, x2, betaDeg, a;
    };
    const Case cases[] = {
        {"20 / 40", 2.0, 20, 40, 0.0, 0.0, 0.0, 20.0},
        {"shifted, drawn apart", 1.0, 17, 45, 0.3, 0.6, 0.0, 14.3},
        {"helical, undercut pinion", 1.5, 9, 37, 0.0, 0.2, 20.0, 22.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearData pinion;
        pinion.mn = c.mn;
        pinion.z = c.z1;
        pinion.x = c.x1;
        pinion.alphaN = 20.0 * kDeg;
        pinion.beta = c.betaDeg * kDeg;
        GenerateExternalGear(pinion, 1);
        GearData ring;
        GenerateRingGear(ring, c.mn, c.z2, c.x2, 20.0, 10.0, 6.0, 0.0, c.betaDeg, 1, 1, 0.0);
        ASSERT_EQ(pinion.valid, 1);
        ASSERT_EQ(ring.valid, 1);
        // Unit normal n of the line tangent to both base circles on the same side: T1 = O1 +
        // rb1 n, T2 = rb2 n, and T1 - T2 along the line, so O1 . n = rb2 - rb1.
        const double nx = (ring.rb - pinion.rb) / c.a;
        const Point n{nx, -std::sqrt(1.0 - nx * nx)};
        const Point t1{c.a + pinion.rb * n.x, pinion.rb * n.y};
        const Point t2{ring.rb * n.x, ring.rb * n.y};
        const double len = std::hypot(t1.x - t2.x, t1.y - t2.y);
        const Point dir{(t1.x - t2.x) / len, (t1.y - t2.y) / len};
        // From T1 away from T2 to the root form circle of the pinion.
        const double s = std::sqrt(pinion.rFf * pinion.rFf - pinion.rb * pinion.rb);
        const Point p{t1.x + s * dir.x, t1.y + s * dir.y};
        EXPECT_NEAR(std::hypot(p.x - c.a, p.y), pinion.rFf, 1e-9);
        EXPECT_NEAR(RingTipLimit(pinion, ring, c.a), Radius(p), 1e-9);
    }
}

TEST(RingTipLimit, NoLimitWithoutALineOfAction) {
    GearData pinion;
    pinion.mn = 2.0;
    pinion.z = 20;
    pinion.alphaN = 20.0 * kDeg;
    GenerateExternalGear(pinion, 1);
    const GearData ring = Ring(RingInputs{});
    // The base radii differ by 37.6 mm; a centre distance below that leaves no common tangent.
    EXPECT_EQ(RingTipLimit(pinion, ring, 30.0), 0.0);
    EXPECT_EQ(RingTipLimit(pinion, ring, 0.0), 0.0);
    EXPECT_EQ(RingTipLimit(pinion, ring, std::nan("")), 0.0);
}

// The spaces laid out around space 0 are those of the whole outline, bit for bit, including the
// shared point on the ring tooth tip where each space takes over from the one before it.
TEST(RingOutline, SpacesAroundTheFirstAreThoseOfTheWholeOutline) {
    struct Case {
        const char* name;
        RingInputs in;
        int64_t reach;
    };
    const Case kCases[] = {
        {"fewest spaces, no tip land", {1.0, 6, 0.0, 20.0, 3.0, 0.0, 0.0, 0.0, 8}, 2},
        {"reach covers every space", {2.0, 9, 0.2, 20.0, 6.0, 0.0, 0.0, 0.0, 8}, 4},
        {"helical with allowance", {2.0, 73, 0.3, 20.0, 6.0, 0.05, 20.0, 0.0, 8}, 2},
        {"tip raised, many spaces", {0.12, 999, 0.0, 20.0, 2.0, 0.0, 0.0, 59.9, 3}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const GearData whole = Ring(c.in);
        GearData part;
        GenerateRingGearAroundFirstSpace(part, c.in.mn, c.in.z, c.in.x, c.in.alphaNDeg, 10.0,
                                         c.in.rim, c.in.As, c.in.betaDeg, 1, c.in.d, c.in.raLimit,
                                         c.reach);
        ASSERT_EQ(whole.valid, 1);
        ASSERT_EQ(part.valid, 1);
        EXPECT_EQ(part.ra, whole.ra);
        EXPECT_EQ(part.rf, whole.rf);
        const int64_t z = whole.z;
        const std::size_t perSpace = whole.segments.size() / static_cast<std::size_t>(z);
        std::vector<int64_t> spaces;
        for (int64_t k = 0; k < z; ++k) {
            if (k <= c.reach || k >= z - c.reach) {
                spaces.push_back(k);
            }
        }
        ASSERT_EQ(part.segments.size(), spaces.size() * perSpace);
        for (std::size_t i = 0; i < spaces.size(); ++i) {
            for (std::size_t j = 0; j < perSpace; ++j) {
                const ProfileSegment& got = part.segments[i * perSpace + j];
                const ProfileSegment& want =
                    whole.segments[static_cast<std::size_t>(spaces[i]) * perSpace + j];
                ASSERT_EQ(got.size(), want.size()) << "space " << spaces[i] << ", segment " << j;
                for (std::size_t p = 0; p < got.size(); ++p) {
                    ASSERT_EQ(got[p].x, want[p].x) << "space " << spaces[i] << ", segment " << j;
                    ASSERT_EQ(got[p].y, want[p].y) << "space " << spaces[i] << ", segment " << j;
                }
            }
        }
    }
}
