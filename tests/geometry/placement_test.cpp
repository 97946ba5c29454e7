// The frame of a placed gear and the placement of the gears on show, checked against the
// geometry they stand for: a point placed and taken back, a pair whose gears stand a centre
// distance apart with a tooth of gear 1 in a space of gear 2 and rolling on their pitch
// circles, a rack under the pinion, a pinion inside its ring.
#include "geometry/placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTight = 1e-12;

// The angle of p about the origin, brought into [0, period).
double AngleModulo(Point p, double period) {
    const double a = std::atan2(p.y, p.x);
    return a - period * std::floor(a / period);
}

GearData External(double m, int64_t z, double x) {
    GearData gear;
    SetExternalGear(gear, m, z, x, 20.0, 10.0, 0.0, 0.0, 0.0, 1);
    GenerateExternalGear(gear, 1);
    return gear;
}

TEST(Frame2DTest, PlacesTurnsComposesAndInverts) {
    // A frame at (3, 4) turned a quarter turn: the local x axis points up, the y axis left.
    const Frame2D quarter = MakeFrame(Point{3.0, 4.0}, kPi / 2.0);
    const Point onX = Apply(quarter, Point{1.0, 0.0});
    const Point onY = Apply(quarter, Point{0.0, 1.0});
    EXPECT_NEAR(onX.x, 3.0, kTight);
    EXPECT_NEAR(onX.y, 5.0, kTight);
    EXPECT_NEAR(onY.x, 2.0, kTight);
    EXPECT_NEAR(onY.y, 4.0, kTight);
    const Point turned = Turn(quarter, Point{1.0, 0.0});  // a direction is not moved
    EXPECT_NEAR(turned.x, 0.0, kTight);
    EXPECT_NEAR(turned.y, 1.0, kTight);

    struct Case {
        std::string name;
        Frame2D outer;
        Frame2D inner;
    };
    const Case cases[] = {
        {"unturned frames", MakeFrame({1.5, -2.0}, 0.0), MakeFrame({-4.0, 0.25}, 0.0)},
        {"turned and moved", MakeFrame({3.0, 4.0}, 0.7), MakeFrame({-2.5, 7.0}, -0.577)},
        {"more than a turn", MakeFrame({-60.0, 12.0}, 7.5), MakeFrame({0.0, 40.0}, -9.25)},
    };
    const Point points[] = {{0.0, 0.0}, {10.0, 0.0}, {-3.25, 8.5}, {1e3, -2e3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Frame2D both = Compose(c.outer, c.inner);
        const Frame2D back = Invert(c.outer);
        const std::vector<Point> placed =
            Apply(c.outer, std::vector<Point>(std::begin(points), std::end(points)));
        ASSERT_EQ(placed.size(), std::size(points));
        for (size_t i = 0; i < std::size(points); ++i) {
            const Point p = points[i];
            const double scale = 1e-12 * (1.0 + std::hypot(p.x, p.y));
            // The list is placed point by point.
            EXPECT_EQ(placed[i].x, Apply(c.outer, p).x);
            EXPECT_EQ(placed[i].y, Apply(c.outer, p).y);
            // Turned by the frame and back.
            const Point there = Apply(c.outer, p);
            const Point again = Apply(back, there);
            EXPECT_NEAR(again.x, p.x, scale * 100.0);
            EXPECT_NEAR(again.y, p.y, scale * 100.0);
            // The distance between two points does not change.
            EXPECT_NEAR(std::hypot(there.x - c.outer.origin.x, there.y - c.outer.origin.y),
                        std::hypot(p.x, p.y), scale * 100.0);
            // Composed: the inner frame first, then the outer one.
            const Point twice = Apply(c.outer, Apply(c.inner, p));
            const Point once = Apply(both, p);
            EXPECT_NEAR(once.x, twice.x, scale * 1e4);
            EXPECT_NEAR(once.y, twice.y, scale * 1e4);
        }
        EXPECT_NEAR(both.angle, c.outer.angle + c.inner.angle, kTight);
        EXPECT_NEAR(both.cosine, std::cos(both.angle), 1e-12);
        EXPECT_NEAR(both.sine, std::sin(both.angle), 1e-12);
    }
}

TEST(PlaceGearsTest, PairStandsAtTheCentreDistanceWithAToothInASpace) {
    struct Case {
        std::string name;
        int64_t z1, z2;
        double x1, x2;
    };
    const Case cases[] = {
        {"20 with 31", 20, 31, 0.0, 0.0},
        {"13 with 13, shifted", 13, 13, 0.4, 0.2},
        {"9 with 70", 9, 70, 0.5, -0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GearData g1 = External(2.0, c.z1, c.x1);
        const GearData g2 = External(2.0, c.z2, c.x2);
        const double a = g1.r + g2.r + 0.7;
        const GearPlacement at0 = PlaceGears(ViewMode::Pair, &g1, &g2, a, 0.0);
        ASSERT_EQ(at0.gear1.gear, &g1);
        ASSERT_EQ(at0.second.gear, &g2);
        EXPECT_EQ(at0.second.kind, PlacedKind::External);
        EXPECT_NEAR(at0.gear1.frame.origin.x, 0.0, kTight);
        EXPECT_NEAR(at0.second.frame.origin.x, a, kTight);
        EXPECT_NEAR(at0.second.frame.origin.y, 0.0, kTight);
        // Tooth 0 of gear 1 points along +x at angle 0; seen from gear 2 its tip lies on the
        // centre line of a space, half a pitch from the teeth of gear 2.
        const Point tip = Apply(at0.gear1.frame, Point{g1.ra, 0.0});
        const Point inGear2 = Apply(Invert(at0.second.frame), tip);
        const double pitch2 = 2.0 * kPi / static_cast<double>(c.z2);
        EXPECT_NEAR(AngleModulo(inGear2, pitch2), pitch2 / 2.0, 1e-9);
        // The gears roll on their pitch circles: equal arcs, opposite senses.
        const double turn = 0.37;
        const GearPlacement turned = PlaceGears(ViewMode::Pair, &g1, &g2, a, turn);
        EXPECT_NEAR(turned.gear1.frame.angle, turn, kTight);
        EXPECT_NEAR(g2.r * (at0.second.frame.angle - turned.second.frame.angle), g1.r * turn, 1e-9);
    }
}

TEST(PlaceGearsTest, RackRollsUnderThePinionOnItsPitchLine) {
    const GearData pinion = External(2.0, 20, 0.3);
    GearData rack;
    GenerateRack(rack, 2.0, 20.0, 0.0, 1, 12, 8.0, 10.0, 0.0, 1);
    ASSERT_EQ(rack.valid, 1);
    const double pt = kPi * 2.0;
    // Tooth 0 of the pinion points straight down at -pi/2: a rack space lies right below it.
    const GearPlacement down = PlaceGears(ViewMode::Rack, &pinion, &rack, 0.0, -kPi / 2.0);
    ASSERT_EQ(down.second.gear, &rack);
    EXPECT_EQ(down.second.kind, PlacedKind::Rack);
    EXPECT_EQ(down.second.frame.angle, 0.0);
    // The rack's pitch line lies r1 + x1 m below the pinion axis.
    EXPECT_NEAR(down.second.frame.origin.y, -(20.0 + 0.3 * 2.0), 1e-12);
    const double spaces = -down.second.frame.origin.x / pt;  // space centres lie at whole pitches
    EXPECT_NEAR(spaces, std::round(spaces), 1e-9);
    // Turning the pinion a little moves the rack by the arc rolled off the reference circle.
    const double step = 0.05;
    const GearPlacement on = PlaceGears(ViewMode::Rack, &pinion, &rack, 0.0, -kPi / 2.0 + step);
    EXPECT_NEAR(on.second.frame.origin.x - down.second.frame.origin.x, pinion.r * step, 1e-9);
    // Over many turns the rack stays centred under the pinion, within the jump of d pitches.
    const double jump = static_cast<double>(rack.z / 4) * pt;
    for (int i = 0; i < 400; ++i) {
        const double theta = -20.0 + 0.1 * i;
        const GearPlacement p = PlaceGears(ViewMode::Rack, &pinion, &rack, 0.0, theta);
        const double middle = p.second.frame.origin.x + rack.rackLength / 2.0;
        EXPECT_LE(std::abs(middle), jump / 2.0 + pt) << "theta " << theta;
    }
    // The first rack tooth stands half a pitch from the left end of the rack.
    const Frame2D tooth = ToothZeroFrame(down.second);
    EXPECT_NEAR(tooth.origin.x - down.second.frame.origin.x, pt / 2.0, 1e-12);
    EXPECT_NEAR(tooth.origin.y, down.second.frame.origin.y, 1e-12);
}

TEST(PlaceGearsTest, PinionTurnsInsideItsRing) {
    const GearData pinion = External(2.0, 20, 0.0);
    GearData ring;
    GenerateRingGear(ring, 2.0, 60, 0.0, 20.0, 10.0, 8.0, 0.0, 0.0, 1, 1, 0.0);
    ASSERT_EQ(ring.valid, 1);
    const double a = ring.r - pinion.r;
    const GearPlacement at0 = PlaceGears(ViewMode::Internal, &pinion, &ring, a, 0.0);
    EXPECT_EQ(at0.second.kind, PlacedKind::Ring);
    EXPECT_NEAR(at0.second.frame.origin.x, 0.0, kTight);
    EXPECT_NEAR(at0.gear1.frame.origin.x, a, kTight);
    // Tooth 0 of the pinion points outward along +x into space 0 of the ring.
    const Point tip = Apply(at0.gear1.frame, Point{pinion.ra, 0.0});
    const Point inRing = Apply(Invert(at0.second.frame), tip);
    EXPECT_NEAR(std::atan2(inRing.y, inRing.x), 0.0, 1e-12);
    // Both turn the same way with equal arcs on their pitch circles.
    const double turn = 0.8;
    const GearPlacement turned = PlaceGears(ViewMode::Internal, &pinion, &ring, a, turn);
    EXPECT_NEAR(ring.r * turned.second.frame.angle, pinion.r * turn, 1e-9);
    // The ring's tooth 0 stands half a pitch behind its space 0.
    const Frame2D tooth = ToothZeroFrame(turned.second);
    EXPECT_NEAR(turned.second.frame.angle - tooth.angle, kPi / 60.0, 1e-12);
    const Point axis = Apply(tooth, Point{1.0, 0.0});
    EXPECT_NEAR(std::atan2(axis.y, axis.x), turned.second.frame.angle - kPi / 60.0, 1e-12);
}

TEST(PlaceGearsTest, SingleGearAndNothing) {
    const GearData gear = External(3.0, 17, 0.0);
    const GearPlacement single = PlaceGears(ViewMode::Single, &gear, &gear, 50.0, 1.25);
    EXPECT_EQ(single.gear1.gear, &gear);
    EXPECT_EQ(single.second.gear, nullptr);  // a single gear has no mate, whatever is passed
    EXPECT_NEAR(single.gear1.frame.origin.x, 0.0, kTight);
    EXPECT_NEAR(single.gear1.frame.angle, 1.25, kTight);
    const GearPlacement none = PlaceGears(ViewMode::None, &gear, &gear, 50.0, 1.25);
    EXPECT_EQ(none.gear1.gear, nullptr);
    EXPECT_EQ(none.second.gear, nullptr);
    // A pair whose mate is missing places gear 1 alone.
    const GearPlacement alone = PlaceGears(ViewMode::Pair, &gear, nullptr, 50.0, 0.0);
    EXPECT_EQ(alone.gear1.gear, &gear);
    EXPECT_EQ(alone.second.gear, nullptr);
}

}  // namespace
