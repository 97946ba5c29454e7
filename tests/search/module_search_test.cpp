// The module search of the Pair tab and the undercut limit used by the x1 proposal.
#include "search/module_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/app.h"
#include "app/design_inputs.h"
#include "app/result_list.h"
#include "geometry/gear_setup.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

// Spur search with a = 60 and i = 2, where m = 2, z1 = 20, z2 = 40 fits exactly: m (z1 + z2) / 2 =
// 60.
ModuleSearchInput Defaults() {
    ModuleSearchInput in;
    in.a = 60.0;
    in.i = 2.0;
    in.alphaN = 20.0;
    in.tolerance = 0.02;
    in.shiftMin = -0.5;
    in.shiftMax = 1.0;
    in.zMin = 12;
    in.beta = 0.0;
    return in;
}

// Returns the first row with exactly this module and z1, or nullptr; modules are compared with ==,
// so m must equal the row's stored value exactly.
const ModuleRow* Find(const std::vector<ModuleRow>& rows, double m, int64_t z1) {
    for (const ModuleRow& row : rows) {
        if (row.module == m && row.z1 == z1) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

TEST(PairSearch, DefaultInputsGiveFifteenExactRatios) {
    const std::vector<ModuleRow> rows = FindModuleRows(Defaults());
    ASSERT_EQ(rows.size(), 15u);
    for (const ModuleRow& row : rows) {
        EXPECT_EQ(row.z2, 2 * row.z1);
        EXPECT_EQ(row.ratioDeviation, 0.0);
        // The centre distance fits with the listed shift sum at this module.
        EXPECT_GE(row.shift, -0.5 - 1e-9);
        EXPECT_LE(row.shift, 1.0 + 1e-9);
    }
    // m = 0.2, z1 = 200 gives 0.2 × 600 / 2 = 60 with no shift; m = 3, z1 = 13 reaches only 3 × 39
    // / 2 = 58.5, so it needs Σx ≈ 0.545 to span 60.
    EXPECT_EQ(rows.front().module, 0.2);
    EXPECT_EQ(rows.front().z1, 200);
    EXPECT_EQ(rows.front().shift, 0.0);
    EXPECT_EQ(rows.back().module, 3.0);
    EXPECT_EQ(rows.back().z1, 13);
    EXPECT_NEAR(rows.back().shift, 0.545, 5e-4);
    // m = 0.3, z1 = 133 gives 0.3 × 399 / 2 = 59.85, 0.15 mm short, about half a module, hence Σx
    // ≈ 0.505.
    ASSERT_NE(Find(rows, 0.3, 133), nullptr);
    EXPECT_NEAR(Find(rows, 0.3, 133)->shift, 0.505, 5e-4);
    ASSERT_NE(Find(rows, 2.0, 20), nullptr);
    EXPECT_NEAR(Find(rows, 2.0, 20)->shift, 0.0, 1e-12);
}

TEST(PairSearch, HelixSearchFitsTheCentreDistanceWithoutShift) {
    ModuleSearchInput in = Defaults();
    in.betaSearch = true;
    in.beta = 20.0;
    const std::vector<ModuleRow> rows = FindModuleRows(in);
    ASSERT_EQ(rows.size(), 68u);
    EXPECT_EQ(rows[0].z1, 200);
    EXPECT_EQ(rows[0].beta, 0.0);
    EXPECT_EQ(rows[1].z1, 199);
    // z1 = 199, z2 = 398 at m = 0.2 give a0 = 59.7, so cos β = 59.7 / 60 = 0.995 and β ≈ 5.732°.
    EXPECT_NEAR(rows[1].beta, 5.732, 5e-4);
    for (const ModuleRow& row : rows) {
        EXPECT_EQ(row.shift, 0.0);
        // Every row meets a = 60 through β alone, with no shift.
        EXPECT_NEAR(row.module * (row.z1 + row.z2) / (2.0 * std::cos(row.beta * M_PI / 180.0)),
                    60.0, 1e-9);
    }
    // m = 2, z1 = 19 needs β ≈ 18.19°: in with a maximum of 20°, out with 18°.
    ASSERT_NE(Find(rows, 2.0, 19), nullptr);
    // z2 = 38 gives 2 × 57 / 2 = 57, so cos β = 57 / 60 = 0.95.
    EXPECT_NEAR(Find(rows, 2.0, 19)->beta, 18.195, 1e-3);
    in.beta = 18.0;
    EXPECT_EQ(Find(FindModuleRows(in), 2.0, 19), nullptr);
}

TEST(PairSearch, SortsByModuleThenShiftThenHelixAngle) {
    ModuleSearchInput in = Defaults();
    in.series2 = true;
    in.tolerance = 0.05;
    const std::vector<ModuleRow> rows = FindModuleRows(in);
    ASSERT_GT(rows.size(), 15u);
    for (size_t k = 1; k < rows.size(); ++k) {
        // The rows must be non-decreasing in sortKey and in module; the order inside a module is
        // not checked here.
        EXPECT_LE(rows[k - 1].sortKey, rows[k].sortKey);
        EXPECT_LE(rows[k - 1].module, rows[k].module);
    }
    bool series2 = false;
    for (const ModuleRow& row : rows) {
        // At least one module from the second series must appear once series2 is on.
        series2 = series2 || row.module == 0.22 || row.module == 2.25 || row.module == 1.75;
    }
    EXPECT_TRUE(series2);
}

TEST(PairSearch, LimitsOfTheInputs) {
    const struct {
        const char* name;
        // Captureless lambdas convert to this plain function pointer, each changing one field of
        // the defaults.
        void (*change)(ModuleSearchInput&);
        bool valid;
    } kCases[] = {
        {"z min 2 is rejected", [](ModuleSearchInput& in) { in.zMin = 2; }, false},
        {"z min 3 is accepted", [](ModuleSearchInput& in) { in.zMin = 3; }, true},
        {"pressure angle 9.9", [](ModuleSearchInput& in) { in.alphaN = 9.9; }, false},
        {"pressure angle 35", [](ModuleSearchInput& in) { in.alphaN = 35.0; }, true},
        {"helix angle 45.1", [](ModuleSearchInput& in) { in.beta = 45.1; }, false},
        {"negative helix angle", [](ModuleSearchInput& in) { in.beta = -1.0; }, false},
        {"zero centre distance", [](ModuleSearchInput& in) { in.a = 0.0; }, false},
        {"zero ratio", [](ModuleSearchInput& in) { in.i = 0.0; }, false},
    };
    for (const auto& c : kCases) {
        ModuleSearchInput in = Defaults();
        c.change(in);
        EXPECT_EQ(ModuleSearchInputValid(in), c.valid) << c.name;
    }
}

TEST(PairSearch, ToleranceZeroKeepsOnlyExactRatios) {
    ModuleSearchInput in = Defaults();
    in.i = 2.5;
    in.tolerance = 0.0;
    for (const ModuleRow& row : FindModuleRows(in)) {
        // With tolerance 0 only z2 / z1 = 2.5 exactly is kept, checked as z2 × 2 = z1 × 5 in
        // integers so no rounding enters.
        EXPECT_EQ(row.z2 * 2, row.z1 * 5);
    }
    // With 2 % at least one row must deviate from 2.5.
    in.tolerance = 0.02;
    bool inexact = false;
    for (const ModuleRow& row : FindModuleRows(in)) {
        inexact = inexact || row.z2 * 2 != row.z1 * 5;
    }
    EXPECT_TRUE(inexact);
}

TEST(PairSearch, TeethBeyondFourHundredSkipOnlyThoseRows) {
    // With i = 3.3 every z1 above 121 would need more than 400 teeth on gear 2.
    ModuleSearchInput in = Defaults();
    in.i = 3.3;
    in.a = 100.0;
    // z1 = 122 would need 3.3 × 122 ≈ 403 teeth; those rows drop out while smaller z1 remain, so
    // the list is not empty.
    for (const ModuleRow& row : FindModuleRows(in)) {
        EXPECT_LE(row.z2, 400);
    }
    EXPECT_FALSE(FindModuleRows(in).empty());
}

TEST(PairSearch, UndercutLimit) {
    constexpr double kDeg = std::numbers::pi / 180.0;
    // The angles are in radians; the spur expectations equal 1 - z sin²20° / 2: for 12 teeth 1 -
    // 0.7019 = 0.2981, for 24 teeth 1 - 1.4038 = -0.404.
    EXPECT_NEAR(UndercutLimitShift(12, 20.0 * kDeg, 0.0), 0.2981, 1e-4);
    EXPECT_NEAR(UndercutLimitShift(24, 20.0 * kDeg, 0.0), -0.404, 1e-3);
    EXPECT_NEAR(UndercutLimitShift(17, 20.0 * kDeg, 0.0), 0.0057, 1e-4);
    EXPECT_NEAR(UndercutLimitShift(20, 20.0 * kDeg, 15.0 * kDeg), -0.2872, 1e-4);
}

TEST(PairSearch, FailedSearchesLeaveAnEmptyListAndSayWhy) {
    ScriptedPlatform platform;
    AppState state;
    StartUp(state, EnglishTexts(), platform, {});
    const struct {
        int id;
        const char* text;
        bool betaSearch;
        const char* message;
    } kCases[] = {
        {ctl::kPairZMin, "2", false,
         "Check centre distance, ratio, pressure angle (10..35), β (0..45) and z min."},
        {ctl::kPairRatio, "2.013", false,
         "No combinations found. Increase the tolerance or the limits of Σx."},
        {ctl::kPairRatio, "2.013", true,
         "No combinations found. Increase the tolerance or the maximum β."},
    };
    // Each case restarts from a fresh state and clears the recorded messages, so exactly one
    // message must come from this search.
    for (const auto& c : kCases) {
        state = AppState{};
        platform.messages.clear();
        StartUp(state, EnglishTexts(), platform, {});
        // Tolerance 0 keeps only exact ratios, under which the 2.013 cases are expected to find
        // nothing.
        SetInputText(state, ctl::kPairTolerance, "0");
        SetInputText(state, c.id, c.text);
        SetInputChoice(state, ctl::kPairBetaSearch, c.betaSearch ? 1 : 0);
        SearchPairModules(state);
        EXPECT_TRUE(state.pairRows.empty());
        EXPECT_EQ(state.pairSel, -1);
        EXPECT_TRUE(state.ui.Get(ctl::kPairList).rows.empty());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.message);
        EXPECT_EQ(platform.messages[0].title, "Dentaro");
    }
}

// The Internal tab's defaults: a = 40, i = 3, αn = 20, 2 %, Δx -0.5 to 1.0, z1 min 12, tooth
// difference at least 8, β = 0, series 1.
ModuleSearchInput InternalDefaults() {
    ModuleSearchInput in;
    in.internal = true;
    in.a = 40.0;
    in.i = 3.0;
    in.alphaN = 20.0;
    in.tolerance = 0.02;
    in.shiftMin = -0.5;
    in.shiftMax = 1.0;
    in.zMin = 12;
    in.toothDiffMin = 8;
    return in;
}

TEST(InternalSearch, DefaultsGiveNineteenRowsWithRingsUpToAThousandTeeth) {
    const std::vector<ModuleRow> rows = FindModuleRows(InternalDefaults());
    ASSERT_EQ(rows.size(), 19u);
    for (const ModuleRow& row : rows) {
        EXPECT_EQ(row.z2, 3 * row.z1);
        // Δx from the involute function of the operating pressure angle: an independent
        // check with a0 = m (z2 - z1) / 2 and cos αw = a0 cos 20° / a.
        const double alpha = 20.0 * std::numbers::pi / 180.0;
        // Internal pairs take the tooth difference: a0 = m (z2 - z1) / 2, and m = 2, z1 = 20, z2 =
        // 60 gives exactly 40, so that row needs no shift.
        const double a0 = row.module * static_cast<double>(row.z2 - row.z1) / 2.0;
        const double alphaW = std::acos(a0 * std::cos(alpha) / 40.0);
        // The shift follows from inv αw - inv α, with inv t = tan t - t, scaled by (z2 - z1) / (2
        // tan α).
        const double inv = [](double t) { return std::tan(t) - t; }(alphaW) -
                           (std::tan(alpha) - alpha);
        EXPECT_NEAR(row.shift, inv * static_cast<double>(row.z2 - row.z1) / (2.0 * std::tan(alpha)),
                    1e-12);
    }
    EXPECT_DOUBLE_EQ(rows[0].module, 0.12);
    // m = 0.12 with z1 = 333, z2 = 999 gives a0 = 0.12 × 666 / 2 = 39.96, so a shift of 0.335
    // makes up 40.
    EXPECT_EQ(rows[0].z1, 333);
    EXPECT_EQ(rows[0].z2, 999);
    EXPECT_NEAR(rows[0].shift, 0.335, 5e-4);
    EXPECT_DOUBLE_EQ(rows.back().module, 3.0);
    EXPECT_EQ(rows.back().z1, 13);
    EXPECT_NEAR(rows.back().shift, 0.363, 5e-4);
    int zeroShiftRows = 0;
    for (const ModuleRow& row : rows) {
        // Both rows span a0 = 40 exactly: 0.16 × 500 / 2 and 2 × 40 / 2.
        if ((row.module == 0.16 && row.z1 == 250) || (row.module == 2.0 && row.z1 == 20)) {
            EXPECT_NEAR(row.shift, 0.0, 1e-9);
            ++zeroShiftRows;
        }
    }
    EXPECT_EQ(zeroShiftRows, 2);
}

TEST(InternalSearch, RatioAndToothDifferenceRules) {
    ModuleSearchInput one = InternalDefaults();
    // i = 1 would make z2 = z1; the input is rejected and the result is empty.
    one.i = 1.0;
    EXPECT_FALSE(ModuleSearchInputValid(one));
    EXPECT_TRUE(FindModuleRows(one).empty());

    ModuleSearchInput close = InternalDefaults();
    close.i = 1.01;
    close.tolerance = 0.05;
    close.shiftMin = -5.0;
    close.shiftMax = 5.0;
    // Even with a wide tolerance and shift range near i = 1, every row keeps at least 8 teeth of
    // difference.
    for (const ModuleRow& row : FindModuleRows(close)) {
        EXPECT_GE(row.z2 - row.z1, 8) << row.z1;
    }

    ModuleSearchInput noDifference = InternalDefaults();
    noDifference.toothDiffMin = 0;
    EXPECT_FALSE(ModuleSearchInputValid(noDifference));

    // β search: Δx = 0 and the helix angle that fits a with the tooth difference.
    ModuleSearchInput beta = InternalDefaults();
    beta.betaSearch = true;
    beta.beta = 30.0;
    const std::vector<ModuleRow> rows = FindModuleRows(beta);
    ASSERT_FALSE(rows.empty());
    for (const ModuleRow& row : rows) {
        EXPECT_EQ(row.shift, 0.0);
        EXPECT_LE(row.beta, 30.0 + 1e-9);
        // The β search spans a = 40 through m (z2 - z1) / (2 cos β) alone.
        const double a0 = row.module * static_cast<double>(row.z2 - row.z1) /
                          (2.0 * std::cos(row.beta * std::numbers::pi / 180.0));
        EXPECT_NEAR(a0, 40.0, 1e-9);
    }
}

TEST(InternalSearch, TheShellSearchesSilentlyWhenAsked) {
    ScriptedPlatform platform;
    AppState state;
    StartUp(state, EnglishTexts(), platform, {});
    // With false a failed search reports a message; with true the failed ratio-1 search below
    // stays silent.
    SearchInternalModules(state, false);
    EXPECT_EQ(state.internalRows.size(), 19u);
    EXPECT_EQ(state.internalSel, -1);
    EXPECT_EQ(state.ui.Get(ctl::kInternalList).rows[0][0], "0.12");
    // Column 0 holds the module and column 5 the shift of the first row, printed as 0.12 and
    // 0.335.
    EXPECT_EQ(state.ui.Get(ctl::kInternalList).rows[0][5], "0.335");

    SetInputText(state, ctl::kInternalRatio, "1");
    SearchInternalModules(state, true);
    EXPECT_TRUE(state.internalRows.empty());
    EXPECT_TRUE(platform.messages.empty());
    SearchInternalModules(state, false);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "Check centre distance, ratio (> 1), pressure angle (10..35), β (0..45), z min and "
              "tooth difference.");
}
