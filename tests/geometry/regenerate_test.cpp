// A gear regenerated at another density is the same gear with more points: each kind keeps its
// inputs and dimensions, density 1 gives back the outline it had, and a gear that cannot be
// made comes back invalid.
#include "geometry/regenerate.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"

namespace {

size_t PointCount(const GearData& gear) {
    size_t n = 0;
    for (const ProfileSegment& s : gear.segments) {
        n += s.size();
    }
    return n;
}

GearData HelicalExternal() {
    GearData gear;
    SetExternalGear(gear, 2.5, 23, 0.2, 20.0, 12.0, 10.0, 0.1, 15.0, -1);
    gear.As = 0.05;
    gear.keyWidth = 3.0;  // hub and keyway fields travel with the copy
    gear.hubSide = HubSide::Right;
    GenerateExternalGear(gear, 1);
    return gear;
}

GearData Ring() {
    GearData ring;
    GenerateRingGear(ring, 2.0, 61, 0.3, 20.0, 10.0, 7.0, 0.04, 12.0, -1, 1, 0.0);
    return ring;
}

GearData Rack() {
    GearData rack;
    GenerateRack(rack, 1.5, 20.0, 10.0, -1, 9, 6.0, 8.0, 0.03, 1);
    return rack;
}

TEST(RegenerateTest, SameGearWithMorePoints) {
    struct Case {
        std::string name;
        GearData gear;
    };
    const Case cases[] = {
        {"helical external gear with allowance and tip shortening", HelicalExternal()},
        {"helical ring with shift and allowance", Ring()},
        {"helical rack with allowance", Rack()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.gear.valid, 1);
        const GearData fine = Regenerate(c.gear, 3);
        ASSERT_EQ(fine.valid, 1);
        EXPECT_EQ(fine.isRack, c.gear.isRack);
        EXPECT_EQ(fine.isInternal, c.gear.isInternal);
        EXPECT_EQ(fine.hand, c.gear.hand);
        EXPECT_EQ(fine.keyWidth, c.gear.keyWidth);
        EXPECT_EQ(fine.hubSide, c.gear.hubSide);
        EXPECT_DOUBLE_EQ(fine.ra, c.gear.ra);
        EXPECT_DOUBLE_EQ(fine.rf, c.gear.rf);
        EXPECT_DOUBLE_EQ(fine.st, c.gear.st);
        EXPECT_DOUBLE_EQ(fine.beta, c.gear.beta);
        EXPECT_GT(PointCount(fine), 2 * PointCount(c.gear));
        // Density 1 again: the very outline the gear had.
        const GearData same = Regenerate(c.gear, 1);
        ASSERT_EQ(same.segments.size(), c.gear.segments.size());
        for (size_t i = 0; i < same.segments.size(); ++i) {
            ASSERT_EQ(same.segments[i].size(), c.gear.segments[i].size());
            for (size_t j = 0; j < same.segments[i].size(); ++j) {
                EXPECT_EQ(same.segments[i][j].x, c.gear.segments[i][j].x);
                EXPECT_EQ(same.segments[i][j].y, c.gear.segments[i][j].y);
            }
        }
    }
}

TEST(RegenerateTest, GearThatCannotBeMadeStaysInvalid) {
    GearData gear;
    SetExternalGear(gear, 2.0, 2, 0.0, 20.0, 10.0, 0.0, 0.0, 0.0, 1);  // two teeth
    const GearData copy = Regenerate(gear, 2);
    EXPECT_EQ(copy.valid, 0);
    EXPECT_TRUE(copy.segments.empty());
}

}  // namespace
