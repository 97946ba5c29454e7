// The gear pair report and the refresh of the report box by view mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/refresh_report.h"
#include "app/tab_updates.h"
#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "report/report.h"
#include "texts/text_table.h"

namespace {

// Multiplies degrees into radians, so 20 * kDeg is about 0.349 rad; every angle passed to
// std::cos, std::sin or std::tan below goes through it.
constexpr double kDeg = std::numbers::pi / 180.0;

// Builds one generated external gear; the 0.0 and 20.0 arguments are fixed, so the two gears of a
// pair differ only in the values passed in here.
GearData MakePairGear(double m, int64_t z, double betaDeg, int64_t hand, double b, double bore,
                      double k, double As) {
    GearData gear;
    SetExternalGear(gear, m, z, 0.0, 20.0, b, bore, k, betaDeg, hand);
    // As is assigned after SetExternalGear and before GenerateExternalGear, so generation runs
    // with the allowance already set.
    gear.As = As;
    GenerateExternalGear(gear, 1);
    return gear;
}

// One pair to set up; the defaults give m = 2, z1 = 20, z2 = 40 at a = 60, which is exactly m (z1
// + z2) / 2, so the default pair needs no tip shortening and has zero backlash.
struct PairCase {
    double m = 2.0;
    int64_t z1 = 20;
    int64_t z2 = 40;
    double a = 60.0;
    double jn = 0.0;
    double betaDeg = 0.0;
    int64_t hand = 1;
    double b = 10.0;
    double k = -1.0;  // < 0: from the centre distance, as the pair tab does
};

// The pair as the Pair tab sets it up: Σx = 0, gear 2 of opposite hand, the backlash
// split into two equal thickness allowances.
AppState PairState(const PairCase& c, const TextTable& texts) {
    AppState state;
    state.texts = &texts;
    double k = c.k;
    // k = (z1 + z2) / (2 cos β) - a / m, floored at zero: the default pair gives 30 - 30 = 0, a =
    // 59.8 gives 30 - 29.9 = 0.1, and any a above the reference value gives 0 rather than a
    // negative shortening.
    if (k < 0.0) {
        k = std::max(0.0, (c.z1 + c.z2) / (2.0 * std::cos(c.betaDeg * kDeg)) - c.a / c.m);
    }
    // The normal backlash jn is shared equally by the two gears and scaled by 1 / (2 cos 20°): jn
    // = 0.1 gives As ≈ 0.0532 on each gear.
    const double As = c.jn / (2.0 * std::cos(20.0 * kDeg));
    state.gear1 = MakePairGear(c.m, c.z1, c.betaDeg, c.hand, c.b, 8.0, k, As);
    // Gear 2 gets the opposite hand and a 12 mm bore against gear 1's 8 mm, which is how the first
    // test tells the two gear blocks apart.
    state.gear2 = MakePairGear(c.m, c.z2, c.betaDeg, -c.hand, c.b, 12.0, k, As);
    state.pairCentreDistance = c.a;
    // Computed after both gears are generated, from them and c.a; the report overload below reads
    // this stored mesh rather than recomputing it.
    state.pairMesh = ComputeExternalMesh(state.gear1, state.gear2, c.a);
    state.viewMode = ViewMode::Pair;
    return state;
}

// The report of the pair as the Pair tab has set it up.
std::string PairReport(const AppState& state) {
    // Needs state.texts to point at a live table, as PairState and StateWithReportBox set it.
    return PairReport(state.gear1, state.gear2, state.pairMesh, *state.texts);
}

// Splits a report at each CR LF; a trailing CR LF adds no empty last element, "a\r\nb\r\n" gives
// {"a", "b"}, an empty text gives no lines, and a last line without CR LF fails the test but is
// still kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "last line without CR LF";
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Matches whole lines only, so a line that merely starts with the text does not count.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PairReport, SpurPairAtTheReferenceCentreDistance) {
    struct Case {
        const TextTable* texts;
        std::vector<std::string> head;
        const char* title1;
        const char* title2;
    };
    const Case cases[] = {
        {&EnglishTexts(),
         {"GEAR PAIR", "  a  = 60.000   centre distance",
          "  a0 = 60.000   reference centre distance", "  i  = 2.0000   (z2/z1)",
          "  αw = 20.000°  operating pressure angle", "  Σx = 0.0000",
          "  k·m = 0.000   tip shortening", "  jn = 0.0000   normal backlash",
          "  jt = 0.0000   circumferential backlash at dw",
          "  jn,a = 0.0000   normal backlash left at a",
          "  gα = 9.655   length of path of contact A–E", "  εα = 1.635   transverse contact ratio",
          ""},
         "GEAR 1 (blue)",
         "GEAR 2 (orange)"},
        {&DutchTexts(),
         {"TANDWIELPAAR", "  a  = 60.000   hartafstand", "  a0 = 60.000   nul-hartafstand",
          "  i  = 2.0000   (z2/z1)", "  αw = 20.000°  bedrijfsdrukhoek", "  Σx = 0.0000",
          "  k·m = 0.000   kopverkorting", "  jn = 0.0000   normale flankspeling",
          "  jt = 0.0000   omtreksspeling op dw", "  jn,a = 0.0000   normale flankspeling bij a",
          "  gα = 9.655   lengte ingrijpingslijn A–E", "  εα = 1.635   profieloverdekking", ""},
         "WIEL 1 (blauw)",
         "WIEL 2 (oranje)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head[0]);
        const AppState state = PairState(PairCase{}, *c.texts);
        ASSERT_EQ(state.gear1.valid, 1);
        ASSERT_EQ(state.gear2.valid, 1);
        std::string expected;
        for (const std::string& line : c.head) {
            expected += line + "\r\n";
        }
        // A CR LF is put between the two gear blocks; the whole report must equal this string
        // exactly, so any reordered or extra line fails.
        expected += GearDataBlock(state.gear1, c.title1, *c.texts) + "\r\n" +
                    GearDataBlock(state.gear2, c.title2, *c.texts);
        EXPECT_EQ(PairReport(state), expected);
        // The gear blocks are those of the two gears, with their own bores.
        const std::vector<std::string> lines = Lines(PairReport(state));
        EXPECT_EQ(lines[13], c.title1);
        // Gear 2's title appears once, so the second block is neither repeated nor merged into the
        // first.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(c.title2)), 1);
    }
    const std::vector<std::string> lines = Lines(PairReport(PairState(PairCase{}, EnglishTexts())));
    // The bores 8 and 12 come from PairState, and d = m z2 = 2 × 40 = 80 is gear 2's pitch circle.
    EXPECT_TRUE(Contains(lines, "  b  = 10.00   bore = 8.00"));
    EXPECT_TRUE(Contains(lines, "  b  = 10.00   bore = 12.00"));
    EXPECT_TRUE(Contains(lines, "  d  = 80.000   pitch circle"));
}

TEST(PairReport, BacklashIsShownNormalAndCircumferential) {
    PairCase c;
    c.jn = 0.1;
    const std::vector<std::string> lines = Lines(PairReport(PairState(c, EnglishTexts())));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[7], "  jn = 0.1000   normal backlash");
    EXPECT_EQ(lines[8], "  jt = 0.1064   circumferential backlash at dw");  // 0.1 / cos 20°
    // At the reference centre distance the thinned teeth leave exactly that play.
    EXPECT_EQ(lines[9], "  jn,a = 0.1000   normal backlash left at a");
    // The backlash thins the teeth, not the mesh geometry.
    EXPECT_EQ(lines[10], "  gα = 9.655   length of path of contact A–E");
    EXPECT_EQ(lines[11], "  εα = 1.635   transverse contact ratio");
}

TEST(PairReport, TipShorteningAtAShorterCentreDistance) {
    PairCase c;
    c.a = 59.8;  // k = 0.1: both tips 0.2 mm lower
    const std::vector<std::string> lines = Lines(PairReport(PairState(c, EnglishTexts())));
    EXPECT_EQ(lines[1], "  a  = 59.800   centre distance");
    EXPECT_EQ(lines[2], "  a0 = 60.000   reference centre distance");
    // cos αw = a0 cos 20° / a = 60 × 0.9397 / 59.8 ≈ 0.9428, which gives αw ≈ 19.467°.
    EXPECT_EQ(lines[4], "  αw = 19.467°  operating pressure angle");
    EXPECT_EQ(lines[6], "  k·m = 0.200   tip shortening");
    EXPECT_EQ(lines[11], "  εα = 1.593   transverse contact ratio");
}

TEST(PairReport, HelicalPairShowsHandsAndOverlap) {
    PairCase c;
    c.betaDeg = 15.0;
    c.hand = -1;
    // a0 = m (z1 + z2) / (2 cos β) = 2 × 60 / (2 cos 15°) ≈ 62.117; k is then set to 0 directly
    // rather than derived.
    c.a = 20.0 * 3.0 * 2.0 / (2.0 * std::cos(15.0 * kDeg));  // a0, no tip shortening
    c.k = 0.0;
    const std::vector<std::string> lines = Lines(PairReport(PairState(c, EnglishTexts())));
    // The helical report inserts the β line at index 4, so every later line sits one lower than in
    // the spur pair; hand = -1 is printed as gear 1 left.
    EXPECT_EQ(lines[4], "  β  = 15.000°   gear 1 left, gear 2 right");
    EXPECT_EQ(lines[5], "  αw = 20.647°  operating pressure angle");
    // rfind(prefix, 0) == 0 tests only that the line starts with the prefix, leaving the value
    // itself unchecked.
    EXPECT_EQ(lines[12].rfind("  εα = ", 0), 0u);
    // εβ = 10 sin 15° / (2π) = 0.412
    EXPECT_EQ(lines[13], "  εβ = 0.412   overlap ratio");
    EXPECT_EQ(lines[14].rfind("  εγ = ", 0), 0u);
    EXPECT_EQ(lines[15], "");

    const std::vector<std::string> dutch = Lines(PairReport(PairState(c, DutchTexts())));
    EXPECT_EQ(dutch[4], "  β  = 15.000°   wiel 1 links, wiel 2 rechts");
    EXPECT_EQ(dutch[13], "  εβ = 0.412   sprongoverdekking");
    EXPECT_EQ(dutch[14].rfind("  εγ = ", 0), 0u);
    EXPECT_NE(dutch[14].find("   totale overdekking"), std::string::npos);
}

TEST(PairReport, ContactRatioWarningCountsTheOverlapOfHelicalGears) {
    // Two 20-tooth gears with their tips shortened until εα = 1.05.
    PairCase spur;
    spur.z2 = 20;
    spur.a = 40.0;
    spur.k = 0.3696744030909933;

    PairCase helical = spur;
    helical.betaDeg = 10.0;
    // 40 / cos 10° ≈ 40.617 is the reference centre distance of two 20-tooth gears at m = 2 and β
    // = 10°, so k is given directly instead of derived from a.
    helical.a = 40.61706447542981;
    helical.k = 0.3544197583718045;
    helical.b = 7.236684417421514;  // εβ = 0.2

    const std::vector<std::string> spurLines = Lines(PairReport(PairState(spur, EnglishTexts())));
    EXPECT_TRUE(Contains(spurLines, "  εα = 1.050   transverse contact ratio"));
    EXPECT_TRUE(Contains(spurLines, "  ! contact ratio too small"));

    const std::vector<std::string> helicalLines =
        Lines(PairReport(PairState(helical, EnglishTexts())));
    EXPECT_TRUE(Contains(helicalLines, "  εα = 1.050   transverse contact ratio"));
    EXPECT_TRUE(Contains(helicalLines, "  εβ = 0.200   overlap ratio"));
    // With εγ = 1.05 + 0.2 = 1.25 the warning disappears, while the spur pair with the same εα =
    // 1.050 keeps it.
    EXPECT_TRUE(Contains(helicalLines, "  εγ = 1.250   total contact ratio"));
    EXPECT_FALSE(Contains(helicalLines, "  ! contact ratio too small"));

    EXPECT_TRUE(Contains(Lines(PairReport(PairState(spur, DutchTexts()))),
                         "  ! ingrijpingsgraad te klein"));
}

// Moving the centres of a zero-backlash pair apart by da opens a normal backlash of
// 2 da sin(alphaW) (a textbook relation, exact in the limit of small da); moving them
// together by as much makes the teeth jam.
TEST(PairReport, BacklashLeftAtTheCentreDistanceFollowsItsChange) {
    struct Case {
        const char* name;
        double betaDeg;
        double da;  // mm, from the zero-backlash centre distance
    };
    const Case cases[] = {
        {"spur, apart", 0.0, 0.002},
        {"spur, together", 0.0, -0.002},
        {"helical, apart", 20.0, 0.002},
        {"helical, together", 20.0, -0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PairCase p;
        p.betaDeg = c.betaDeg;
        p.k = 0.0;
        const double cosBeta = std::cos(c.betaDeg * kDeg);
        // a = 60 / cos β is the reference centre distance, the zero-backlash distance here since k
        // = 0 and jn = 0; da moves away from it.
        p.a = 60.0 / cosBeta + c.da;
        const AppState state = PairState(p, EnglishTexts());
        const MeshData& mesh = state.pairMesh;
        // Normal backlash: along the line of action in the transverse section, then turned
        // into the normal section by the base helix angle.
        const double alphaT = std::atan(std::tan(20.0 * kDeg) / cosBeta);
        // sin βb = sin β cos αn gives the base helix angle.
        const double betaB = std::asin(std::sin(c.betaDeg * kDeg) * std::cos(20.0 * kDeg));
        // For the spur cases 2 × 0.002 × sin 20° ≈ 0.001368 mm, negative when da is negative; the
        // 1e-6 tolerance covers the small-da approximation.
        const double expected = 2.0 * c.da * std::sin(alphaT) * std::cos(betaB);
        EXPECT_NEAR(mesh.jnAtA, expected, 1e-6);
        const std::vector<std::string> lines = Lines(PairReport(state));
        // The jam verdict must appear exactly for the cases that move the gears together.
        EXPECT_EQ(Contains(lines, "  ! teeth jam: centre distance too small for Σx"), c.da < 0.0);
    }
}

TEST(PairReport, CentreDistanceWhereTheGearsCannotMeshIsExplained) {
    struct Case {
        const char* name;
        double a;
        const char* verdict;
        const char* dutchVerdict;
        bool operatingAngle;
    };
    const Case cases[] = {
        // Below rb1 + rb2 = 56.38 mm there is no line of action at all.
        {"below the base circles", 50.0, "  ! teeth jam: centre distance too small for Σx",
         "  ! tanden klemmen: hartafstand te klein voor Σx", false},
        {"typed a little short", 58.0, "  ! teeth jam: centre distance too small for Σx",
         "  ! tanden klemmen: hartafstand te klein voor Σx", true},
        // Beyond ra1 + ra2 the tips do not even touch.
        {"far apart", 100.0, "  ! the gears do not reach each other: centre distance too large",
         "  ! de tandwielen grijpen niet in: hartafstand te groot", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PairCase p;
        p.a = c.a;
        const std::string english = PairReport(PairState(p, EnglishTexts()));
        const std::string dutch = PairReport(PairState(p, DutchTexts()));
        for (const std::string& text : {english, dutch}) {
            // Neither language may print a non-number, even where the geometry has no meshing
            // solution.
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        }
        EXPECT_TRUE(Contains(Lines(english), c.verdict)) << english;
        EXPECT_TRUE(Contains(Lines(dutch), c.dutchVerdict)) << dutch;
        // At a = 50, a0 cos 20° / a = 56.38 / 50 exceeds 1, so no αw exists and its line is left
        // out; at 58 and 100 it is printed.
        EXPECT_EQ(english.find("  αw = ") != std::string::npos, c.operatingAngle);
        // A contact ratio is given only where the gears mesh.
        EXPECT_EQ(english.find("  εα = ") != std::string::npos, c.a == 58.0);
    }
}

// The report box as the shell holds it.
AppState StateWithReportBox(const TextTable& texts) {
    AppState state;
    state.texts = &texts;
    Control box;
    box.id = ctl::kReport;
    box.kind = ControlKind::Report;
    state.ui.Add(box);
    return state;
}

TEST(RefreshReport, WritesTheReportOfTheViewMode) {
    for (const TextTable* texts : {&EnglishTexts(), &DutchTexts()}) {
        AppState state = StateWithReportBox(*texts);
        const AppState pair = PairState(PairCase{}, *texts);
        state.gear1 = pair.gear1;
        state.gear2 = pair.gear2;
        state.pairCentreDistance = pair.pairCentreDistance;
        state.pairMesh = pair.pairMesh;

        state.viewMode = ViewMode::Single;
        // Clearing dirty first makes the count check below prove that this RefreshReport call
        // marked the box.
        state.ui.dirty.clear();
        RefreshReport(state);
        // Single mode writes only gear 1's block, titled by the language of the table.
        const std::string title = texts->lang == Lang::En ? "GEAR" : "TANDWIEL";
        EXPECT_EQ(state.ui.Get(ctl::kReport).text, GearDataBlock(state.gear1, title, *texts));
        EXPECT_EQ(state.ui.dirty.count(ctl::kReport), 1u);

        state.viewMode = ViewMode::Pair;
        RefreshReport(state);
        EXPECT_EQ(state.ui.Get(ctl::kReport).text, PairReport(state));

        state.viewMode = ViewMode::None;
        RefreshReport(state);
        EXPECT_EQ(state.ui.Get(ctl::kReport).text, "");
    }
}

}  // namespace
