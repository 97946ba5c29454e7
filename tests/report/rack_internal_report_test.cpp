// The reports of the Rack and Internal tabs, driven through the program as a user would:
// the figures of textbook cases, the verdicts, and no impossible figure at impossible
// centre distances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

// Degrees to radians for the textbook formulas below.
constexpr double kDeg = std::numbers::pi / 180.0;

// Unlike the pair test's splitter, a last line without CR LF is accepted: find returns npos,
// substr then takes the rest of the text, and start jumps to the end so the loop stops.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each test begins from a fresh start in English through SetUp; Start may be called again inside a
// test to restart in another language, which replaces the whole state but keeps the same platform.
class TabReports : public ::testing::Test {
  protected:
    void Start(Lang lang = Lang::En) {
        state = AppState{};
        StartUp(state, TextsFor(lang), platform, {});
    }
    void SetUp() override { Start(); }
    // Reads the report control as the user sees it.
    std::vector<std::string> ReportLines() const { return Lines(state.ui.Get(ctl::kReport).text); }
    // The Internal tab with the row m = 2, z1 = 20, z2 = 40 of a search for a = 20, i = 2.
    void InternalTwentyForty(bool shortenTip) {
        UserSetText(state, ctl::kInternalCentreDistance, "20");
        UserSetText(state, ctl::kInternalRatio, "2");
        UserChoose(state, ctl::kInternalShortenRingTip, shortenTip ? 1 : 0);
        UserChoose(state, ctl::kTabs, 3);
        const auto& rows = state.internalRows;
        // The inputs are typed before switching to tab 3, the Internal tab; the row is then looked
        // up by module and tooth counts rather than by position, and its index in internalRows is
        // chosen in the list control.
        const auto it = std::find_if(rows.begin(), rows.end(), [](const ModuleRow& r) {
            return r.module == 2.0 && r.z1 == 20 && r.z2 == 40;
        });
        ASSERT_NE(it, rows.end());
        UserChoose(state, ctl::kInternalList, it - rows.begin());
    }

    ScriptedPlatform platform;
    AppState state;
};

}  // namespace

TEST_F(TabReports, RackPairOfTheDefaultRackTab) {
    // Tab index 2 opens the Rack tab with its defaults and sets the view mode to Rack.
    UserChoose(state, ctl::kTabs, 2);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(lines[0], "PINION WITH RACK");
    EXPECT_EQ(lines[1], "  a  = 20.000   pinion axis – rack pitch line");
    EXPECT_EQ(lines[2], "  H  = 35.000   pinion axis – rack back");
    EXPECT_EQ(lines[3], "  p  = 6.2832   pitch");
    // p = π m = 6.2832 for m = 2, and v = p × 20 teeth = 125.664.
    EXPECT_EQ(lines[4], "  v  = 125.664   travel per revolution");
    EXPECT_EQ(lines[5], "  jn = 0.0000   normal backlash");
    // Textbook contact ratio of a pinion with a rack:
    // (sqrt(ra² - rb²) - r sin α + ha / sin α) / (π m cos α).
    const double a = 20.0 * kDeg;
    // In the formula r = 20 and ra = 22 are the pinion's radii and ha = 2; the result must round
    // to the printed 1.769.
    const double rb = 20.0 * std::cos(a);
    const double eps = (std::sqrt(22.0 * 22.0 - rb * rb) - 20.0 * std::sin(a) + 2.0 / std::sin(a)) /
                       (std::numbers::pi * 2.0 * std::cos(a));
    EXPECT_NEAR(eps, 1.769, 5e-4);
    EXPECT_EQ(lines[6], "  εα = 1.769   transverse contact ratio");
    EXPECT_TRUE(Contains(lines, "RACK (orange)"));
    EXPECT_TRUE(Contains(lines, "  n  = 20 teeth   L = 125.664   length"));
    EXPECT_TRUE(Contains(lines, "  s  = 3.142   tooth thickness at the pitch line"));
    EXPECT_TRUE(Contains(lines, "PINION (blue)"));
    EXPECT_EQ(state.viewMode, ViewMode::Rack);

    // A shift of 0.5 raises both a and H by 1.0 mm, from 20 to 21 and from 35 to 36.
    UserSetText(state, ctl::kRackShift, "0.5");
    EXPECT_EQ(ReportLines()[1], "  a  = 21.000   pinion axis – rack pitch line");
    EXPECT_EQ(ReportLines()[2], "  H  = 36.000   pinion axis – rack back");

    UserSetText(state, ctl::kRackHeight, "2.5");
    const std::vector<std::string> invalid = ReportLines();
    // With an invalid rack height the report gives the verdict and no εα line at all.
    EXPECT_TRUE(Contains(invalid, "  ! invalid: Hp must be larger than hf = 1.25 m"));
    EXPECT_EQ(std::count_if(invalid.begin(), invalid.end(),
                            [](const std::string& l) { return l.rfind("  εα", 0) == 0; }),
              0);

    // Restarts in Dutch; the Rack tab must be chosen again after the restart.
    Start(Lang::Nl);
    UserChoose(state, ctl::kTabs, 2);
    EXPECT_EQ(ReportLines()[0], "RONDSEL MET TANDHEUGEL");
    EXPECT_EQ(ReportLines()[2], "  H  = 35.000   as rondsel – heugelrug");
}

TEST_F(TabReports, InternalPairWithAndWithoutTheRingTipShortened) {
    // Without ring tip shortening the report both warns and suggests remedies, and
    // state.interferenceDepth holds the depth found.
    InternalTwentyForty(false);
    std::vector<std::string> lines = ReportLines();
    EXPECT_EQ(lines[0], "INTERNAL GEAR PAIR");
    EXPECT_TRUE(Contains(lines, "  a0 = 20.000   reference centre distance"));
    EXPECT_TRUE(Contains(lines, "  i  = 2.0000   (z2/z1, same direction of rotation)"));
    EXPECT_TRUE(Contains(lines, "  αw = 20.000°  operating pressure angle"));
    EXPECT_TRUE(Contains(lines, "  c1 = 0.500   tip clearance pinion tip – ring root"));
    EXPECT_TRUE(Contains(lines, "  c2 = 0.500   tip clearance ring tip – pinion root"));
    EXPECT_TRUE(Contains(
        lines, "  ! ring tip touches the pinion root fillet (switch on 'shorten ring tip')"));
    // About 0.137 mm; 24 positions over a pitch at three times the drawing's points see
    // 0.139 of the 0.143 that finer checks converge on.
    EXPECT_NEAR(state.interferenceDepth, 0.137, 0.003);
    EXPECT_TRUE(Contains(lines, "    (larger tooth difference, other x or less addendum needed)"));

    // The same row with the ring tip shortened: ring tip diameter 76.791, shortening k·mn ≈ 0.3955
    // mm, and no interference reported.
    InternalTwentyForty(true);
    lines = ReportLines();
    EXPECT_NEAR(2.0 * state.ring.ra, 76.791, 0.001);
    EXPECT_FALSE(Contains(
        lines, "  ! ring tip touches the pinion root fillet (switch on 'shorten ring tip')"));
    EXPECT_TRUE(Contains(lines, "  no interference (checked over one full pitch)"));
    EXPECT_NEAR(state.ring.k * state.ring.mn, 0.3955, 0.001);

    UserSetText(state, ctl::kInternalRingRim, "0");
    lines = ReportLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "  ! invalid geometry (rim thickness > 0?)");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "RING GEAR (orange)");
    EXPECT_EQ(lines.back(), "  ! invalid geometry");
}

// Pushing a pinion deeper into its ring by da closes the play by 2 da sin(alphaW) (the
// textbook relation of internal pairs, exact for small da); pulling it out opens it.
TEST_F(TabReports, InternalBacklashAndVerdictsFollowTheCentreDistance) {
    InternalTwentyForty(true);
    // Inside the ring a larger a jams: +0.002 gives jn ≈ -0.001368 mm, -0.002 gives +0.001368 mm,
    // and a = 1 takes the pinion out of reach.
    const struct {
        const char* a;
        double expectedJn;  // normal backlash, mm
        const char* verdict;
    } kCases[] = {
        {"20.002", -2.0 * 0.002 * std::sin(20.0 * kDeg),
         "  ! teeth jam: centre distance too large for Δx"},
        {"19.998", 2.0 * 0.002 * std::sin(20.0 * kDeg), ""},
        {"1", 0.0, "  ! the gears do not reach each other: centre distance too small"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.a);
        UserSetText(state, ctl::kInternalCentreDistance, c.a);
        UserSetText(state, ctl::kInternalFaceWidth, "10");  // an update with the new a
        const std::string text = state.ui.Get(ctl::kReport).text;
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        // The a = 1 case has no backlash to check, marked by 0.0.
        if (c.expectedJn != 0.0) {
            EXPECT_NEAR(state.internalMesh.jnAtA, c.expectedJn, 2e-6);
        }
        // An empty verdict means only that no jam line may appear.
        if (*c.verdict != '\0') {
            EXPECT_TRUE(Contains(ReportLines(), c.verdict)) << text;
        } else {
            EXPECT_EQ(text.find("teeth jam"), std::string::npos) << text;
        }
    }
}
