// Keyway and hub sizing: the DIN 6885-1 table, the checks of the hub window's inputs,
// the bore outline and the report lines.
#include "hub/keyway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "app/app_state.h"
#include "app/design_inputs.h"
#include "app/hub_window.h"
#include "design/design_fields.h"
#include "design/design_updates.h"
#include "texts/text_table.h"

namespace {

// The hub window's controls and a gear record with only the fields the hub check reads.
struct HubFixture : ::testing::Test {
    AppState state;

    // Every test starts from the English texts; the Dutch test calls Build again, which replaces
    // the whole state.
    void SetUp() override { Build(EnglishTexts()); }

    // Only the address of texts is kept in state.texts, so the table passed in must stay alive for
    // as long as the state is used.
    void Build(const TextTable& texts) {
        // Resetting first drops every choice and typed text of an earlier Build, so a rebuilt
        // window starts from the design that StartDesign returns.
        state = AppState{};
        state.texts = &texts;
        state.design = StartDesign();
        BuildHubWindow(state);
        ShowDesign(state);
    }

    // Gear record with 40 teeth and a face width of 20, marked valid. With the default rf 40 and
    // mn 2, the root diameter is 80 mm, and rf - m/4 = 39.5 gives the 79.0 mm hub limit used
    // below.
    static GearData Gear(double bore, double rf = 40.0, double mn = 2.0) {
        GearData gear;
        gear.mn = mn;
        gear.z = 40;
        gear.b = 20.0;
        gear.bore = bore;
        gear.rf = rf;
        gear.valid = 1;
        return gear;
    }

    // As the tests read them, keyway choice 0 is none, 1 is DIN and 2 is custom. Hub choice 0 is
    // none, 1 left, 2 right and 3 both sides.
    void Choose(int index, int64_t keyway, int64_t hub) {
        SetInputChoice(state, kHubGearControls[index].keyway, keyway);
        SetInputChoice(state, kHubGearControls[index].hub, hub);
    }
    // The member pointer picks the control within the group: keyWidth, keyDepth, hubDiameter or
    // hubLength.
    void Type(int HubGearControls::*field, int index, const std::string& text) {
        SetInputText(state, kHubGearControls[index].*field, text);
    }
    // The check of the design's keyway and hub on the gear, shown in the window.
    void Validate(GearData& gear, int index = 0) {
        // The check reads the group's inputs from state.design.hub[index] and writes its results
        // into gear, so Choose and Type must come before this call. The echo is then shown in the
        // window for that same group.
        ShowHubEcho(state,
                    ApplyHubAndKeyway(HubInputOf(state.design.hub[index]), gear, *state.texts),
                    index);
    }
};

// A bore on a row's upper edge stays in that row. At 8.0 the row is still 2 × 2, and 8.01 moves to
// 3 × 3; 30.0 gives 8 × 7 and 30.5 gives 10 × 8. Outside 6 < d <= 230 nothing is found, and 0 is
// not found either.
TEST(KeySizeTable, RowEdgesFollowLowerExclusiveUpperInclusive) {
    struct Case {
        double bore;
        bool found;
        double b, h, t2, t1;
    };
    const Case cases[] = {
        {6.0, false, 0, 0, 0, 0},          {6.01, true, 2, 2, 1.0, 1.2},
        {8.0, true, 2, 2, 1.0, 1.2},       {8.01, true, 3, 3, 1.4, 1.8},
        {30.0, true, 8, 7, 3.3, 4.0},      {30.5, true, 10, 8, 3.3, 5.0},
        {230.0, true, 50, 28, 11.4, 17.0}, {231.0, false, 0, 0, 0, 0},
        {0.0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bore);
        const KeySize size = LookupKeySize(c.bore);
        EXPECT_EQ(size.found, c.found);
        EXPECT_EQ(size.b, c.b);
        EXPECT_EQ(size.h, c.h);
        EXPECT_EQ(size.t2, c.t2);
        // t1 is compared only for rows that are found.
        if (c.found) {
            EXPECT_EQ(size.t1, c.t1);
        }
    }
}

TEST_F(HubFixture, DinKeywayTakesTheTableRowAndShowsItInTheFields) {
    struct Case {
        double bore;
        double b, h, t2, k;
        const char* widthText;
        const char* depthText;
    };
    const Case cases[] = {
        {6.01, 2, 2, 1.0, 0.8, "2", "1.0"},
        {30.0, 8, 7, 3.3, 3.0, "8", "3.3"},
        {30.5, 10, 8, 3.3, 3.0, "10", "3.3"},
        {230.0, 50, 28, 11.4, 11.0, "50", "11.4"},
    };
    Choose(0, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bore);
        // A root radius of 150 leaves room around even the 230 mm bore, so only the keyway table
        // decides the result.
        GearData gear = Gear(c.bore, 150.0);
        Validate(gear);
        EXPECT_EQ(gear.keyWidth, c.b);
        EXPECT_EQ(gear.keyHeight, c.h);
        EXPECT_EQ(gear.keyDepthHub, c.t2);
        EXPECT_NEAR(gear.keyBearingHeight, c.k, 1e-12);
        EXPECT_EQ(gear.keyIsStandard, 1);
        EXPECT_TRUE(HasKeyway(gear));
        EXPECT_EQ(gear.keyNotes, "");
        EXPECT_EQ(state.ui.Get(ctl::kHubKeyWidth1).text, c.widthText);
        EXPECT_EQ(state.ui.Get(ctl::kHubKeyDepth1).text, c.depthText);
        // With the DIN choice the table fills these fields, so they are disabled for typing.
        EXPECT_FALSE(state.ui.Get(ctl::kHubKeyWidth1).enabled);
        EXPECT_FALSE(state.ui.Get(ctl::kHubKeyDepth1).enabled);
    }

    // The same values again: the fields are not rewritten, so the toolkit has nothing to redo.
    state.ui.dirty.clear();
    GearData gear = Gear(230.0, 150.0);
    Validate(gear);
    EXPECT_EQ(state.ui.dirty.count(ctl::kHubKeyWidth1), 0u);
    EXPECT_EQ(state.ui.dirty.count(ctl::kHubKeyDepth1), 0u);
}

// Each bore outside the table gets the same note and no keyway width.
TEST_F(HubFixture, DinKeywayOutsideTheTableIsRejectedWithItsReason) {
    Choose(0, 1, 0);
    for (double bore : {0.0, 5.0, 6.0, 231.0}) {
        SCOPED_TRACE(bore);
        GearData gear = Gear(bore, 150.0);
        Validate(gear);
        EXPECT_FALSE(HasKeyway(gear));
        EXPECT_EQ(gear.keyWidth, 0.0);
        EXPECT_EQ(gear.keyNotes, "keyway: no DIN 6885 size for this bore (6 < d <= 230 mm); ");
    }
    GearData gear = Gear(5.0);
    // In the report line the note is prefixed with "  ! ", loses its trailing "; " and ends in
    // CRLF.
    Validate(gear);
    EXPECT_EQ(KeywayReportLines(gear, EnglishTexts()),
              "  ! keyway: no DIN 6885 size for this bore (6 < d <= 230 mm)\r\n");
}

// A comma is read as the decimal point, so "2,5" gives t2 = 2.5. KeywayRadius is then the bore
// radius plus t2: 10 + 2.5 = 12.5.
TEST_F(HubFixture, CustomKeywayIsTypedAndChecked) {
    Choose(0, 2, 0);
    Type(&HubGearControls::keyWidth, 0, "5");
    Type(&HubGearControls::keyDepth, 0, "2,5");
    GearData gear = Gear(20.0);
    Validate(gear);
    EXPECT_TRUE(state.ui.Get(ctl::kHubKeyWidth1).enabled);
    EXPECT_TRUE(state.ui.Get(ctl::kHubKeyDepth1).enabled);
    EXPECT_TRUE(HasKeyway(gear));
    EXPECT_EQ(gear.keyWidth, 5.0);
    EXPECT_EQ(gear.keyDepthHub, 2.5);
    EXPECT_EQ(gear.keyHeight, 0.0);
    EXPECT_NEAR(gear.keyBearingHeight, 2.25, 1e-12);
    EXPECT_EQ(gear.keyIsStandard, 0);
    EXPECT_DOUBLE_EQ(KeywayRadius(gear), 12.5);
    // The typed texts stay as the user wrote them.
    EXPECT_EQ(state.ui.Get(ctl::kHubKeyDepth1).text, "2,5");

    // With a 12 mm key in a 10 mm bore the keyway is refused. KeywayRadius falls back to the bore
    // radius of 5.
    Type(&HubGearControls::keyWidth, 0, "12");
    GearData narrow = Gear(10.0);
    Validate(narrow);
    EXPECT_EQ(narrow.keyNotes, "keyway wider than the bore; ");
    EXPECT_EQ(narrow.keyWidth, 0.0);
    EXPECT_FALSE(HasKeyway(narrow));
    EXPECT_DOUBLE_EQ(KeywayRadius(narrow), 5.0);

    GearData solid = Gear(0.0);
    Validate(solid);
    EXPECT_EQ(solid.keyNotes, "keyway: no bore; ");
    EXPECT_FALSE(HasKeyway(solid));
}

// Hub on both sides. An empty, zero or negative diameter all mean an automatic size. The length of
// 10 is reached here without any length being typed.
TEST_F(HubFixture, HubDiameterIsChosenAutomaticallyWhenEmptyOrZero) {
    Choose(0, 0, 3);
    for (const char* typed : {"", "0", "-5"}) {
        SCOPED_TRACE(typed);
        Type(&HubGearControls::hubDiameter, 0, typed);
        GearData bored = Gear(20.0, 40.0, 2.0);
        Validate(bored);
        // Min(Max(1.8 * 20, 20 + 2 * 3), 2 * 40 - 2 * 2) = 36
        EXPECT_DOUBLE_EQ(bored.hubDiameter, 36.0);
        EXPECT_EQ(bored.hubLength, 10.0);
        EXPECT_EQ(bored.hubSide, HubSide::Both);
        EXPECT_TRUE(HasHub(bored));

        GearData solid = Gear(0.0, 40.0, 2.0);
        Validate(solid);
        EXPECT_DOUBLE_EQ(solid.hubDiameter, 48.0);  // six tenths of the root diameter
        EXPECT_TRUE(HasHub(solid));
    }

    // A large bore: the automatic hub is kept one module inside the root circle.
    Type(&HubGearControls::hubDiameter, 0, "");
    // With bore 45: Max(81, 51) = 81 is capped by 2 * 40 - 2 * 2 = 76.
    GearData wide = Gear(45.0, 40.0, 2.0);
    Validate(wide);
    EXPECT_DOUBLE_EQ(wide.hubDiameter, 76.0);
}

// Each failing case leaves the hub fully off: no side and a diameter of 0.
TEST_F(HubFixture, HubChecksRejectWithOneReasonEach) {
    struct Case {
        const char* name;
        double bore;
        int64_t keyway;
        const char* diameter;
        const char* length;
        const char* notes;
    };
    // Bore 20 with a DIN keyway has t2 2.8, so the keyway bottom lies at radius 12.8 and 12.8 +
    // 0.5 = 13.3. A diameter of 26.5 gives D/2 = 13.25 and is refused. D = 79 gives D/2 = 39.5,
    // exactly rf - m/4, which is refused too, so both limits are strict.
    const Case cases[] = {
        {"length zero, whatever D", 20.0, 0, "50", "0", "hub: length 0; "},
        {"length empty", 20.0, 0, "", "", "hub: length 0; "},
        {"D/2 on the limit rf - m/4", 20.0, 0, "79", "10",
         "hub larger than the root circle (max. 79.0 mm); "},
        {"D/2 under the keyway bottom + 0.5", 20.0, 1, "26.5", "10",
         "hub smaller than bore/keyway; "},
        {"keyway and hub reasons in order", 0.0, 2, "30", "0", "keyway: no bore; hub: length 0; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(0, c.keyway, 1);
        Type(&HubGearControls::hubDiameter, 0, c.diameter);
        Type(&HubGearControls::hubLength, 0, c.length);
        GearData gear = Gear(c.bore, 40.0, 2.0);
        Validate(gear);
        EXPECT_EQ(gear.keyNotes, c.notes);
        EXPECT_FALSE(HasHub(gear));
        EXPECT_EQ(gear.hubSide, HubSide::None);
        EXPECT_EQ(gear.hubDiameter, 0.0);
    }

    // Just inside both limits the hub is accepted.
    Choose(0, 1, 2);
    Type(&HubGearControls::hubLength, 0, "10");
    // 78.9 gives 39.45 < 39.5, and 26.7 gives 13.35 > 13.3; both pass. Hub choice 2 puts the hub
    // on the right.
    for (const char* diameter : {"78.9", "26.7"}) {
        SCOPED_TRACE(diameter);
        Type(&HubGearControls::hubDiameter, 0, diameter);
        GearData gear = Gear(20.0, 40.0, 2.0);
        Validate(gear);
        EXPECT_EQ(gear.keyNotes, "");
        EXPECT_TRUE(HasHub(gear));
        EXPECT_EQ(gear.hubSide, HubSide::Right);
    }
}

// kind 0 is a failed gear, 1 a ring and 2 a rack. In each case every earlier key and hub output,
// the notes included, must end up cleared, and the inputs typed here must add no note.
TEST_F(HubFixture, FailedGearsRingsAndRacksGetNothing) {
    Choose(0, 2, 3);
    Type(&HubGearControls::keyWidth, 0, "12");  // would be rejected with a note on a valid gear
    Type(&HubGearControls::keyDepth, 0, "2");
    Type(&HubGearControls::hubLength, 0, "0");
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        GearData gear = Gear(10.0);
        // Left over from an earlier, successful run: must all be cleared.
        gear.keyWidth = 3.0;
        gear.keyDepthHub = 1.4;
        gear.keyBearingHeight = 1.2;
        gear.hubSide = HubSide::Both;
        gear.hubDiameter = 30.0;
        gear.hubLength = 10.0;
        gear.keyNotes = "old; ";
        if (kind == 0) {
            gear.valid = 0;
        } else if (kind == 1) {
            gear.isInternal = 1;
        } else {
            gear.isRack = 1;
        }
        Validate(gear);
        EXPECT_FALSE(HasKeyway(gear));
        EXPECT_FALSE(HasHub(gear));
        EXPECT_EQ(gear.keyWidth, 0.0);
        EXPECT_EQ(gear.keyDepthHub, 0.0);
        EXPECT_EQ(gear.keyBearingHeight, 0.0);
        EXPECT_EQ(gear.hubSide, HubSide::None);
        EXPECT_EQ(gear.keyNotes, "");
    }
}

// Group 0 takes a DIN keyway, which for bore 20 is 6 wide, and no hub. Group 1 takes a custom 4 mm
// keyway with a left hub of 40 × 8. The echo of group 0 must not reach group 1's controls.
TEST_F(HubFixture, EachGearReadsItsOwnGroup) {
    Choose(0, 1, 0);
    Choose(1, 2, 1);
    Type(&HubGearControls::keyWidth, 1, "4");
    Type(&HubGearControls::keyDepth, 1, "1.5");
    Type(&HubGearControls::hubDiameter, 1, "40");
    Type(&HubGearControls::hubLength, 1, "8");
    GearData gear1 = Gear(20.0);
    GearData gear2 = Gear(20.0);
    Validate(gear1, 0);
    Validate(gear2, 1);
    EXPECT_EQ(gear1.keyIsStandard, 1);
    EXPECT_EQ(gear1.keyWidth, 6.0);
    EXPECT_FALSE(HasHub(gear1));
    EXPECT_EQ(gear2.keyIsStandard, 0);
    EXPECT_EQ(gear2.keyWidth, 4.0);
    EXPECT_EQ(gear2.hubSide, HubSide::Left);
    EXPECT_EQ(gear2.hubDiameter, 40.0);
    EXPECT_EQ(gear2.hubLength, 8.0);
    EXPECT_FALSE(state.ui.Get(ctl::kHubKeyWidth1).enabled);
    EXPECT_TRUE(state.ui.Get(ctl::kHubKeyWidth2).enabled);
    // The DIN values of gear 1 are not written into gear 2's fields.
    EXPECT_EQ(state.ui.Get(ctl::kHubKeyWidth2).text, "4");
}

TEST_F(HubFixture, ReportLinesForKeywayHubAndMaterialLeft) {
    struct Case {
        const char* name;
        double bore;
        double rf;
        int64_t keyway;
        const char* width;
        const char* depth;
        int64_t hub;
        const char* diameter;
        const char* length;
        const char* lines;
    };
    // The total length is the face width plus the hub length on each hub side: 20 + 2 * 10 = 40,
    // 20 + 12.5 = 32.5 and 20 + 5 = 25.
    const Case cases[] = {
        {"DIN keyway, hub on both sides", 30.0, 60.0, 1, "", "", 3, "50", "10",
         "  keyway b × t2 = 8.0 × 3.3  (DIN 6885-1, key 8 × 7)\r\n"
         "  hub Ø 50.0 × 10.0 on both sides   (total length 40.0)\r\n"},
        {"custom keyway, hub left", 30.0, 60.0, 2, "7.5", "3", 1, "50", "12.5",
         "  keyway b × t2 = 7.5 × 3.0  (custom size)\r\n"
         "  hub Ø 50.0 × 12.5 left   (total length 32.5)\r\n"},
        {"hub right", 30.0, 60.0, 0, "", "", 2, "45", "5",
         "  hub Ø 45.0 × 5.0 right   (total length 25.0)\r\n"},
        {"keyway bottom 0.5 mm under the root", 20.0, 13.3, 1, "", "", 0, "", "10",
         "  keyway b × t2 = 6.0 × 2.8  (DIN 6885-1, key 6 × 6)\r\n"
         "  ! too little material between keyway and root (0.50 mm)\r\n"},
        {"bore 1 mm under the root", 20.0, 11.0, 0, "", "", 0, "", "10",
         "  ! too little material between bore and root (1.00 mm)\r\n"},
        {"a full module under the root is enough", 20.0, 12.0, 0, "", "", 0, "", "10", ""},
        {"no bore, no keyway, no hub", 0.0, 40.0, 0, "", "", 0, "", "10", ""},
        {"two reasons on one line", 0.0, 40.0, 2, "5", "2", 1, "", "0",
         "  ! keyway: no bore; hub: length 0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(0, c.keyway, c.hub);
        Type(&HubGearControls::keyWidth, 0, c.width);
        Type(&HubGearControls::keyDepth, 0, c.depth);
        Type(&HubGearControls::hubDiameter, 0, c.diameter);
        Type(&HubGearControls::hubLength, 0, c.length);
        GearData gear = Gear(c.bore, c.rf, 2.0);
        Validate(gear);
        EXPECT_EQ(KeywayReportLines(gear, EnglishTexts()), c.lines);
    }
}

// The Dutch build stores its notes in Dutch as well, not only the report lines.
TEST_F(HubFixture, DutchBuildWritesDutchNotesAndLines) {
    Build(DutchTexts());
    Choose(0, 1, 3);
    Type(&HubGearControls::hubDiameter, 0, "50");
    GearData gear = Gear(30.0, 60.0);
    Validate(gear);
    EXPECT_EQ(KeywayReportLines(gear, DutchTexts()),
              "  spiebaan b × t2 = 8.0 × 3.3  (DIN 6885-1, spie 8 × 7)\r\n"
              "  naaf Ø 50.0 × 10.0 aan beide kanten   (totale lengte 40.0)\r\n");

    Choose(0, 2, 1);
    Type(&HubGearControls::hubLength, 0, "0");
    GearData solid = Gear(0.0);
    Validate(solid);
    EXPECT_EQ(KeywayReportLines(solid, DutchTexts()),
              "  ! spiebaan: geen boring; naaf: lengte 0\r\n");

    Choose(0, 0, 1);
    Type(&HubGearControls::hubDiameter, 0, "79");
    Type(&HubGearControls::hubLength, 0, "10");
    GearData large = Gear(20.0, 40.0);
    Validate(large);
    EXPECT_EQ(large.keyNotes, "naaf groter dan de voetcirkel (max. 79.0 mm); ");
}

// Largest distance between the circle of radius R and the chords between consecutive
// points of an arc running counter-clockwise from the first to the last point given.
double LargestChordError(const std::vector<Point>& arc, double R) {
    // For each pair of points, the angle step is taken counter-clockwise, adding 2π when atan2
    // wraps past ±π. The sagitta R(1 - cos(d/2)) is the gap between chord and circle. For example,
    // R 10 with a 5° step gives about 0.0095.
    double worst = 0.0;
    for (size_t i = 1; i < arc.size(); ++i) {
        const double a0 = std::atan2(arc[i - 1].y, arc[i - 1].x);
        double a1 = std::atan2(arc[i].y, arc[i].x);
        double d = a1 - a0;
        if (d < 0) {
            d += 2.0 * std::numbers::pi;
        }
        worst = std::max(worst, R * (1.0 - std::cos(d / 2.0)));
    }
    return worst;
}

// Bore 20 with a DIN key 6 wide: the notch edges lie at y = ±3, where the bore circle has x =
// sqrt(100 - 9) = sqrt(91). The keyway bottom is at 10 + 2.8 = 12.8.
TEST_F(HubFixture, BoreOutlineWithDinKeywayRunsAroundAndOutThroughTheNotch) {
    Choose(0, 1, 0);
    GearData gear = Gear(20.0);
    Validate(gear);
    ASSERT_EQ(gear.keyWidth, 6.0);
    ASSERT_EQ(gear.keyDepthHub, 2.8);

    // The arc starts at the upper notch edge, runs counter-clockwise to the lower edge at n - 3,
    // then goes out to the keyway bottom and back up. The closing edge back to the first point is
    // left implicit.
    const std::vector<Point> outline = BoreOutline(gear, 0.001);
    ASSERT_GE(outline.size(), 7u);
    const size_t n = outline.size();
    EXPECT_NEAR(outline[0].x, std::sqrt(91.0), 0.001);
    EXPECT_NEAR(outline[0].y, 3.0, 0.001);
    EXPECT_NEAR(outline[n - 3].x, std::sqrt(91.0), 0.001);
    EXPECT_NEAR(outline[n - 3].y, -3.0, 0.001);
    EXPECT_NEAR(outline[n - 2].x, 12.8, 0.001);
    EXPECT_NEAR(outline[n - 2].y, -3.0, 0.001);
    EXPECT_NEAR(outline[n - 1].x, 12.8, 0.001);
    EXPECT_NEAR(outline[n - 1].y, 3.0, 0.001);

    // The arc stays on the bore, turns counter-clockwise through the far side and keeps
    // within the chord tolerance.
    const std::vector<Point> arc(outline.begin(), outline.end() - 2);
    // Angles are moved into [0, 2π), so the arc from about +17° round to about 343° rises steadily
    // instead of jumping at ±π.
    double previous = std::atan2(arc[0].y, arc[0].x);
    for (size_t i = 0; i < arc.size(); ++i) {
        EXPECT_NEAR(std::hypot(arc[i].x, arc[i].y), 10.0, 1e-9);
        double angle = std::atan2(arc[i].y, arc[i].x);
        if (angle < 0) {
            angle += 2.0 * std::numbers::pi;
        }
        if (i > 0) {
            EXPECT_GT(angle, previous);
        }
        previous = angle;
    }
    EXPECT_LE(LargestChordError(arc, 10.0), 0.001 + 1e-12);
    // The polygon is not closed by a repeated point.
    EXPECT_FALSE(outline.front().x == outline.back().x && outline.front().y == outline.back().y);
}

// With the keyway choice the design starts with, no keyway is cut, so the outline is the bore
// circle alone, starting at (10, 0).
TEST_F(HubFixture, BoreOutlineWithoutKeywayIsAPlainCircle) {
    GearData gear = Gear(20.0);
    Validate(gear);
    for (double tolerance : {0.001, 0.25, 100.0}) {
        SCOPED_TRACE(tolerance);
        const std::vector<Point> outline = BoreOutline(gear, tolerance);
        ASSERT_GE(outline.size(), 72u);  // never coarser than 5 degrees
        EXPECT_NEAR(outline[0].x, 10.0, 1e-12);
        EXPECT_NEAR(outline[0].y, 0.0, 1e-12);
        for (const Point& p : outline) {
            EXPECT_NEAR(std::hypot(p.x, p.y), 10.0, 1e-9);
        }
        // Repeating the first point lets the closing chord from the last point back to the start
        // be checked too.
        std::vector<Point> closed = outline;
        closed.push_back(outline.front());
        EXPECT_LE(LargestChordError(closed, 10.0), tolerance + 1e-12);
        EXPECT_GT(std::hypot(outline.back().x - 10.0, outline.back().y), 1e-6);
    }

    // A gear without a bore gets an empty outline.
    EXPECT_TRUE(BoreOutline(Gear(0.0), 0.001).empty());
}

// A zero, negative or NaN tolerance must still give a bounded number of points: at least the 72 of
// the 5° limit and no more than a million.
TEST_F(HubFixture, BoreOutlineSurvivesNonsenseTolerances) {
    GearData gear = Gear(20.0);
    Validate(gear);
    for (double tolerance : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(tolerance);
        const std::vector<Point> outline = BoreOutline(gear, tolerance);
        EXPECT_GE(outline.size(), 72u);
        EXPECT_LE(outline.size(), 1000000u);
    }
}

}  // namespace
