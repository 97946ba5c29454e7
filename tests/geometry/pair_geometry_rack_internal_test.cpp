// Line of action of a pinion in a ring gear and of a pinion with a rack: the points of the line
// against the line built from the base circles, the contact ratio against the textbook, the flank
// contacts against the generated outlines, and the flags for meshes that cannot be evaluated.
#include "geometry/pair_geometry_rack_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "geometry/external_outline.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

GearData Pinion(double mn, int64_t z, double x, double betaDeg, int d = 1) {
    GearData g;
    g.mn = mn;
    g.z = z;
    g.x = x;
    g.alphaN = 20.0 * kDeg;
    g.beta = betaDeg * kDeg;
    GenerateExternalGear(g, d);
    return g;
}

GearData Ring(double mn, int64_t z, double x, double betaDeg, int d = 1) {
    GearData g;
    GenerateRingGear(g, mn, z, x, 20.0, 10.0, 6.0, 0.0, betaDeg, 1, d, 0.0);
    return g;
}

Point Along(const PairData& p, double s) {
    return Point{p.t1.x + s * p.direction.x, p.t1.y + s * p.direction.y};
}

double BasePitch(const GearData& g) {
    return kPi * g.mt * std::cos(g.alphaT);
}

// Distance from p to the closed outline of a gear.
double DistanceToOutline(const GearData& g, Point p) {
    double best = 1e300;
    for (const ProfileSegment& s : g.segments) {
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const Point a = s[i];
            const Point b = s[i + 1];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double len2 = dx * dx + dy * dy;
            const double t =
                len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0)
                           : 0.0;
            best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
    }
    return best;
}

Point Turn(Point p, double angle) {
    return Point{std::cos(angle) * p.x - std::sin(angle) * p.y,
                 std::sin(angle) * p.x + std::cos(angle) * p.y};
}

bool AllFinite(const PairData& p) {
    const double values[] = {
        p.t1.x,   p.t1.y,        p.direction.x, p.direction.y, p.lengthT1T2, p.posA,
        p.posB,   p.posC,        p.posD,        p.posE,        p.rw1,        p.rw2,
        p.alphaW, p.contacts[0], p.contacts[1], p.contacts[2], p.contacts[3]};
    return std::all_of(std::begin(values), std::end(values),
                       [](double v) { return std::isfinite(v); });
}

struct InternalCase {
    const char* name;
    double mn;
    int64_t z1, z2;
    double x1, x2, betaDeg, a;
};

const InternalCase kInternal[] = {
    {"20 / 40 at the reference centre distance", 2.0, 20, 40, 0.0, 0.0, 0.0, 20.0},
    {"shifted, drawn apart", 1.0, 17, 45, 0.3, 0.6, 0.0, 14.3},
    {"helical", 1.5, 19, 37, 0.0, 0.2, 20.0, 14.5},
    {"start-up pair", 0.12, 333, 999, 0.0, 0.335, 0.0, 40.0},
};

}  // namespace

// The line tangent to both base circles on the same side, built here from the circles: T1 and
// T2 on it, A where it meets the ring's tip circle on T1's side of T2, E where it leaves the
// pinion's tip circle, C where it crosses the line of centres.
TEST(LineOfActionInternal, LiesOnTheCommonTangentOfTheBaseCircles) {
    for (const InternalCase& c : kInternal) {
        SCOPED_TRACE(c.name);
        const GearData pinion = Pinion(c.mn, c.z1, c.x1, c.betaDeg);
        const GearData ring = Ring(c.mn, c.z2, c.x2, c.betaDeg);
        ASSERT_EQ(pinion.valid, 1);
        ASSERT_EQ(ring.valid, 1);
        PairData p;
        LineOfActionInternal(pinion, ring, c.a, 0.0, p);
        ASSERT_EQ(p.fault, MeshFault::kNone);

        const double nx = (ring.rb - pinion.rb) / c.a;
        const Point n{nx, -std::sqrt(1.0 - nx * nx)};
        const Point t1{c.a + pinion.rb * n.x, pinion.rb * n.y};
        const Point t2{ring.rb * n.x, ring.rb * n.y};
        const double t1t2 = std::hypot(t1.x - t2.x, t1.y - t2.y);
        EXPECT_NEAR(p.t1.x, t1.x, 1e-12 * c.a);
        EXPECT_NEAR(p.t1.y, t1.y, 1e-12 * c.a);
        EXPECT_NEAR(p.direction.x, (t1.x - t2.x) / t1t2, 1e-12);
        EXPECT_NEAR(p.direction.y, (t1.y - t2.y) / t1t2, 1e-12);
        EXPECT_NEAR(p.lengthT1T2, -t1t2, 1e-12 * c.a);
        const Point a = Along(p, p.posA);
        const Point e = Along(p, p.posE);
        const Point pitch = Along(p, p.posC);
        EXPECT_NEAR(std::hypot(a.x, a.y), ring.ra, 1e-12 * ring.ra);
        EXPECT_GT(p.posA, p.lengthT1T2);
        EXPECT_NEAR(std::hypot(e.x - c.a, e.y), pinion.ra, 1e-12 * ring.ra);
        EXPECT_GT(p.posE, 0.0);
        EXPECT_NEAR(pitch.y, 0.0, 1e-12 * c.a);
        EXPECT_NEAR(std::hypot(pitch.x - c.a, pitch.y), p.rw1, 1e-12 * c.a);
        EXPECT_NEAR(std::hypot(pitch.x, pitch.y), p.rw2, 1e-12 * c.a);
        EXPECT_NEAR(p.rw2 - p.rw1, c.a, 1e-12 * c.a);
        EXPECT_NEAR(std::cos(p.alphaW), nx, 1e-15);
        const double pbt = BasePitch(pinion);
        EXPECT_NEAR(p.posB, p.posE - pbt, 1e-12 * c.a);
        EXPECT_NEAR(p.posD, p.posA + pbt, 1e-12 * c.a);
        EXPECT_NEAR(PathContactRatio(pinion, p), (p.posE - p.posA) / pbt, 1e-12);
    }
}

// At any rotation, the contacts lie on the flanks of both generated outlines: the pinion turned
// by phi about its centre, the ring by phi z1 / z2 about its own, the same way. (The ring tip is
// raised so that the path of contact begins on the pinion's involute, not on its fillet.)
TEST(LineOfActionInternal, ContactsLieOnBothFlanks) {
    const GearData pinion = Pinion(2.0, 20, 0.0, 0.0, 16);
    const double a = 20.0;
    GearData ring = Ring(2.0, 40, 0.0, 0.0, 16);
    GenerateRingGear(ring, 2.0, 40, 0.0, 20.0, 10.0, 6.0, 0.0, 0.0, 1, 16,
                     RingTipLimit(pinion, ring, a) + 0.0002);
    PairData p;
    int counted = 0;
    for (int i = 0; i < 40; ++i) {
        const double phi = -0.7 + 1.9 * i / 40.0;
        LineOfActionInternal(pinion, ring, a, phi, p);
        ASSERT_GE(p.contactCount, 1);
        for (int j = 0; j < p.contactCount; ++j) {
            SCOPED_TRACE(phi);
            const Point q = Along(p, p.contacts[j]);
            const Point onPinion = Turn(Point{q.x - a, q.y}, -phi);
            const Point onRing = Turn(q, -phi * 20.0 / 40.0);
            // (The outlines are polygons of 225 points per flank; their chords lie up to 1e-5 mm
            // off the involute.)
            EXPECT_LT(DistanceToOutline(pinion, onPinion), 2e-5);
            EXPECT_LT(DistanceToOutline(ring, onRing), 2e-5);
            ++counted;
        }
    }
    EXPECT_GT(counted, 40);
}

// Pinion with rack, against the textbook path of contact: g = sqrt(ra^2 - rb^2) - r sin at +
// (ha - x mn) / sin at, from the pinion's tip circle to the rack's tip line.
TEST(LineOfActionRack, MatchesTheTextbookPathOfContact) {
    struct Case {
        const char* name;
        double mn;
        int64_t z;
        double x, betaDeg;
    };
    const Case cases[] = {
        {"20 teeth", 2.0, 20, 0.0, 0.0},
        {"shifted", 2.0, 20, 0.5, 0.0},
        {"helical", 1.25, 31, 0.2, 18.0},
        {"undercut pinion", 3.0, 11, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GearData pinion = Pinion(c.mn, c.z, c.x, c.betaDeg);
        GearData rack;
        GenerateRack(rack, c.mn, 20.0, c.betaDeg, 1, 30, 4.0 * c.mn, 10.0, 0.0, 1);
        ASSERT_EQ(pinion.valid, 1);
        ASSERT_EQ(rack.valid, 1);
        PairData p;
        LineOfActionRack(pinion, rack, 0.0, p);
        ASSERT_EQ(p.fault, MeshFault::kNone);
        const double at = pinion.alphaT;
        const double path = std::sqrt(pinion.ra * pinion.ra - pinion.rb * pinion.rb) -
                            pinion.r * std::sin(at) + (c.mn - c.x * c.mn) / std::sin(at);
        EXPECT_NEAR(p.posE - p.posA, path, 1e-12 * pinion.r);
        EXPECT_NEAR(PathContactRatio(pinion, p), path / BasePitch(pinion), 1e-12);
        // The frame: T1 on the base circle, the line square to it, C on the pitch line below
        // the pinion centre, A on the rack's tip line.
        EXPECT_NEAR(std::hypot(p.t1.x, p.t1.y), pinion.rb, 1e-12 * pinion.r);
        EXPECT_NEAR(p.t1.x * p.direction.x + p.t1.y * p.direction.y, 0.0, 1e-12 * pinion.r);
        const Point pitch = Along(p, p.posC);
        EXPECT_NEAR(pitch.x, 0.0, 1e-12 * pinion.r);
        EXPECT_NEAR(pitch.y, -pinion.r, 1e-12 * pinion.r);
        EXPECT_NEAR(Along(p, p.posA).y, -(pinion.r + c.x * c.mn - c.mn), 1e-12 * pinion.r);
        EXPECT_EQ(p.rw1, pinion.r);
        EXPECT_EQ(p.rw2, 0.0);
        EXPECT_NEAR(p.lengthT1T2, p.posE + 2.0 * c.mn, 1e-12);
    }
}

// A rack tooth made pointed by a large allowance ends below the addendum: contact starts where
// the line of action meets its real tip, the highest point of the rack outline.
TEST(LineOfActionRack, PointedRackToothStartsContactAtItsRealTip) {
    const GearData pinion = Pinion(2.0, 20, 0.0, 0.0);
    GearData rack;
    GenerateRack(rack, 2.0, 20.0, 0.0, 1, 30, 8.0, 10.0, 2.0, 1);
    ASSERT_EQ(rack.valid, 1);
    ASSERT_EQ(rack.pointed, 1);
    double top = -1e300;
    for (const ProfileSegment& s : rack.segments) {
        for (const Point& q : s) {
            top = std::max(top, q.y);
        }
    }
    PairData p;
    LineOfActionRack(pinion, rack, 0.0, p);
    // The rack's datum line lies r1 below the pinion centre (x1 = 0).
    EXPECT_NEAR(Along(p, p.posA).y, -pinion.r + top, 1e-12);
}

TEST(LineOfActionRack, ContactsLieOnThePinionFlanks) {
    const GearData pinion = Pinion(2.0, 20, 0.3, 0.0, 16);
    GearData rack;
    GenerateRack(rack, 2.0, 20.0, 0.0, 1, 30, 8.0, 10.0, 0.0, 1);
    PairData p;
    int counted = 0;
    for (int i = 0; i < 30; ++i) {
        const double phi = 2.0 * kPi * i / 30.0;
        LineOfActionRack(pinion, rack, phi, p);
        ASSERT_GE(p.contactCount, 1);
        for (int j = 0; j < p.contactCount; ++j) {
            SCOPED_TRACE(phi);
            EXPECT_LT(DistanceToOutline(pinion, Turn(Along(p, p.contacts[j]), -phi)), 2e-5);
            ++counted;
        }
    }
    EXPECT_GT(counted, 30);
}

// Whatever the inputs, the record holds finite numbers; where no mesh can be evaluated it says
// why, for the report to turn into a verdict.
TEST(LineOfAction, MeshesThatCannotBeEvaluatedAreFlagged) {
    const GearData pinion = Pinion(2.0, 20, 0.0, 0.0);
    const GearData ring = Ring(2.0, 40, 0.0, 0.0);
    GearData rack;
    GenerateRack(rack, 2.0, 20.0, 0.0, 1, 30, 8.0, 10.0, 0.0, 1);
    GearData noOutline = ring;
    noOutline.valid = 0;
    GearData noPinion = pinion;
    noPinion.valid = 0;
    GearData emptyRecord;
    GearData tipInsideBase = pinion;  // a tip circle shortened below the base circle
    tipInsideBase.ra = pinion.rb - 0.1;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");

    struct Case {
        const char* name;
        const GearData* gear1;
        const GearData* gear2;
        double a;
        MeshFault fault;
    };
    // The base radii differ by 18.79 mm: that is the least centre distance.
    const Case internal[] = {
        {"centre distance below the difference of the base radii", &pinion, &ring, 15.0,
         MeshFault::kCentreDistance},
        {"no centre distance", &pinion, &ring, 0.0, MeshFault::kCentreDistance},
        {"negative centre distance", &pinion, &ring, -20.0, MeshFault::kCentreDistance},
        {"infinite centre distance", &pinion, &ring, inf, MeshFault::kCentreDistance},
        {"centre distance not a number", &pinion, &ring, nan, MeshFault::kCentreDistance},
        {"ring without outline", &pinion, &noOutline, 20.0, MeshFault::kGearData},
        {"pinion without outline", &noPinion, &ring, 20.0, MeshFault::kGearData},
        {"empty records", &emptyRecord, &emptyRecord, 20.0, MeshFault::kGearData},
        {"ring smaller than the pinion", &ring, &pinion, 20.0, MeshFault::kGearData},
        {"pinion tip inside its base circle", &tipInsideBase, &ring, 20.0, MeshFault::kNone},
    };
    for (const Case& c : internal) {
        for (const double phi : {0.0, -3.0, 1e300, nan}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(phi);
            PairData p;
            p.posA = nan;
            LineOfActionInternal(*c.gear1, *c.gear2, c.a, phi, p);
            EXPECT_EQ(p.fault, c.fault);
            EXPECT_TRUE(AllFinite(p));
            EXPECT_TRUE(std::isfinite(PathContactRatio(*c.gear1, p)));
            if (c.fault != MeshFault::kNone) {
                EXPECT_EQ(p.contactCount, 0);
                EXPECT_EQ(p.posE, 0.0);
            }
        }
    }
    // The pinion whose tip lies inside its base circle has no involute to mesh with: its path
    // ends at T1.
    PairData shortTip;
    LineOfActionInternal(tipInsideBase, ring, 20.0, 0.0, shortTip);
    EXPECT_EQ(shortTip.posE, 0.0);

    const Case racks[] = {
        {"rack without outline", &pinion, &noOutline, 0.0, MeshFault::kGearData},
        {"pinion without outline", &noPinion, &rack, 0.0, MeshFault::kGearData},
        {"empty records", &emptyRecord, &emptyRecord, 0.0, MeshFault::kGearData},
        {"pinion tip inside its base circle", &tipInsideBase, &rack, 0.0, MeshFault::kNone},
    };
    for (const Case& c : racks) {
        for (const double phi : {0.0, 1e300, nan}) {
            SCOPED_TRACE(c.name);
            PairData p;
            LineOfActionRack(*c.gear1, *c.gear2, phi, p);
            EXPECT_EQ(p.fault, c.fault);
            EXPECT_TRUE(AllFinite(p));
            EXPECT_TRUE(std::isfinite(PathContactRatio(*c.gear1, p)));
        }
    }
}
