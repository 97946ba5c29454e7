// The strength window through the program: its controls, opening and closing, the power and
// torque switch, the inputs as the report reads them, the materials and the shaft material,
// the three kinds of pair, the report rebuilt with the pair, refused inputs, the clipboard and
// the critical root sections drawn on the teeth of the view.
#include "app/strength_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/refresh_view.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"
#include "view/draw_gear.h"

namespace {

class StrengthWindow : public ::testing::Test {
  protected:
    void Start(Lang lang = Lang::En) {
        state = AppState{};
        platform = ScriptedPlatform{};
        StartUp(state, TextsFor(lang), platform, {});
    }
    void SetUp() override { Start(); }
    const std::string& Text(int id) const { return state.ui.Get(id).text; }
    const std::string& Report() const { return Text(ctl::kStrengthReport); }
    const std::string& Verdict() const { return Text(ctl::kStrengthStatus); }
    uint32_t VerdictColour() const { return state.ui.Get(ctl::kStrengthStatus).labelColour; }
    bool ReportHas(const std::string& piece) const {
        return Report().find(piece) != std::string::npos;
    }
    // The report line that begins with `start`, or "".
    std::string Line(const std::string& start) const {
        const std::string& report = Report();
        size_t at = report.rfind("\r\n" + start);
        if (report.rfind(start, 0) == 0) {
            at = 0;
        } else if (at == std::string::npos) {
            return "";
        } else {
            at += 2;
        }
        return report.substr(at, report.find("\r\n", at) - at);
    }
    void Open() { UserClick(state, ctl::kStrength); }

    ScriptedPlatform platform;
    AppState state;
};

constexpr uint32_t kGrey = 0xE1E1E6;
constexpr uint32_t kGreen = 0xAAE1AA;
constexpr uint32_t kRed = 0xF08C8C;

}  // namespace

TEST_F(StrengthWindow, ControlsWithTheirDefaults) {
    EXPECT_EQ(state.windows[kStrengthWindow].title,
              "Strength calculation (indicative, ISO 6336 / DIN 3990)");
    EXPECT_FALSE(state.windows[kStrengthWindow].visible);
    EXPECT_FALSE(state.strengthDialogShown);
    const struct {
        int id;
        ControlKind kind;
        const char* rowLabel;
        const char* text;
        int64_t state;
        size_t items;
    } kControls[] = {
        {ctl::kStrengthLoadChoice, ControlKind::Dropdown, "", "", 0, 2},
        {ctl::kStrengthLoadLabel, ControlKind::Label, "", "Power P [kW]", 0, 0},
        {ctl::kStrengthLoadValue, ControlKind::Text, "", "5", 0, 0},
        {ctl::kStrengthSpeed, ControlKind::Text, "Speed n1 [1/min]", "1500", 0, 0},
        {ctl::kStrengthApplicationFactor, ControlKind::Editable, "Application factor KA",
         "1.25 light shocks", 0, 5},
        {ctl::kStrengthLife, ControlKind::Text, "Service life [h]", "20000", 0, 0},
        {ctl::kStrengthAccuracy, ControlKind::Dropdown, "Accuracy ISO 1328", "", 2, 6},
        {ctl::kStrengthFinish, ControlKind::Dropdown, "Flank finish", "", 0, 2},
        {ctl::kStrengthLubrication, ControlKind::Dropdown, "Lubrication", "", 0, 3},
        {ctl::kStrengthMinSH, ControlKind::Text, "Minimum S_H / S_F", "1,0", 0, 0},
        {ctl::kStrengthMinSF, ControlKind::Text, "", "1,4", 0, 0},
        {ctl::kStrengthShaftSection, ControlKind::Section, "", "Shaft and key connection", 0, 0},
        {ctl::kStrengthShaftMaterial, ControlKind::Dropdown, "", "", 2, 6},
        {ctl::kStrengthTauPermissible, ControlKind::Text, "τ perm / R_e shaft [N/mm²]", "40", 0, 0},
        {ctl::kStrengthShaftYield, ControlKind::Text, "", "490", 0, 0},
        {ctl::kStrengthKeyCount, ControlKind::Dropdown, "Keys / key length [mm]", "", 0, 2},
        {ctl::kStrengthKeyLength, ControlKind::Text, "", "", 0, 0},
        {ctl::kStrengthGear1Section, ControlKind::Section, "", "Gear 1 / pinion", 0, 0},
        {ctl::kStrengthMaterial1, ControlKind::Dropdown, "", "", 3, 13},
        {ctl::kStrengthSigmaHlim1, ControlKind::Text, "σH,lim / σF,lim [N/mm²]", "750", 0, 0},
        {ctl::kStrengthSigmaFlim1, ControlKind::Text, "", "300", 0, 0},
        {ctl::kStrengthE1, ControlKind::Text, "E [N/mm²] / ν", "206000", 0, 0},
        {ctl::kStrengthNu1, ControlKind::Text, "", "0.30", 0, 0},
        {ctl::kStrengthGear2Section, ControlKind::Section, "", "Gear 2 / rack / ring", 0, 0},
        {ctl::kStrengthMaterial2, ControlKind::Dropdown, "", "", 3, 13},
        {ctl::kStrengthSigmaHlim2, ControlKind::Text, "σH,lim / σF,lim [N/mm²]", "750", 0, 0},
        {ctl::kStrengthSigmaFlim2, ControlKind::Text, "", "300", 0, 0},
        {ctl::kStrengthE2, ControlKind::Text, "E [N/mm²] / ν", "206000", 0, 0},
        {ctl::kStrengthNu2, ControlKind::Text, "", "0.30", 0, 0},
        {ctl::kStrengthCopyReport, ControlKind::Button, "", "Copy report", 0, 0},
        {ctl::kStrengthClose, ControlKind::Button, "", "Close", 0, 0},
        {ctl::kStrengthStatus, ControlKind::Label, "", "", 0, 0},
        {ctl::kStrengthReport, ControlKind::Report, "", "", 0, 0},
    };
    int strengthControls = 0;
    for (const auto& [id, c] : state.ui.controls) {
        strengthControls += c.window == kStrengthWindow ? 1 : 0;
    }
    EXPECT_EQ(strengthControls, static_cast<int>(std::size(kControls)));
    for (const auto& e : kControls) {
        SCOPED_TRACE(e.id);
        const Control& c = state.ui.Get(e.id);
        EXPECT_EQ(c.window, kStrengthWindow);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(c.rowLabel, e.rowLabel);
        EXPECT_EQ(c.text, e.text);
        EXPECT_EQ(c.state, e.state);
        EXPECT_EQ(c.items.size(), e.items);
    }
    EXPECT_EQ(state.ui.Get(ctl::kStrengthLoadLabel).slot, Slot::Label);
    EXPECT_EQ(state.ui.Get(ctl::kStrengthAccuracy).items.back(), "grade 10");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthShaftMaterial).items[2], "As: C45 (+C or Q+T)");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthMaterial1).items[3],
              "42CrMo4 quenched and tempered (~300 HB)");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthSpeed).tooltip, "Speed of gear 1 / the pinion");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthKeyLength).tooltip, "Empty: over the full hub length");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthTauPermissible).tooltip,
              "Permissible torsional stress for preliminary sizing (with an allowance for "
              "bending)");
}

TEST_F(StrengthWindow, OpensWithTheReportAndClosesByButtonOrCloseBox) {
    EXPECT_EQ(Report(), "");
    EXPECT_EQ(state.strength.valid, 0);
    Open();
    EXPECT_FALSE(state.modified) << "opening the window changes no input";
    UserClick(state, ctl::kStrengthClose);
    // Hidden, it computes nothing, even when the pair changes; the last report stays.
    const std::string report = Report();
    UserSetText(state, ctl::kPairFaceWidth, "12");
    EXPECT_EQ(Report(), report);

    Open();
    EXPECT_TRUE(state.strengthDialogShown);
    EXPECT_TRUE(state.windows[kStrengthWindow].visible);
    EXPECT_EQ(state.strength.valid, 1);
    EXPECT_EQ(Report().rfind("LOAD\r\n  T1 = 31.83 Nm   n1 = 1500 /min   n2 = 750.0 /min\r\n", 0),
              0u);
    EXPECT_NE(Line("  Ft = ").find("b = 12.0 mm"), std::string::npos);
    // The start-up pair (module 0.2) is far too weak for 5 kW.
    EXPECT_EQ(Verdict().rfind("Insufficient  (S_H ", 0), 0u);
    EXPECT_EQ(VerdictColour(), kRed);

    UserClick(state, ctl::kStrengthClose);
    EXPECT_FALSE(state.strengthDialogShown);
    EXPECT_FALSE(state.windows[kStrengthWindow].visible);
    Open();
    HandleCloseRequest(state, kStrengthWindow);
    EXPECT_FALSE(state.strengthDialogShown);
    EXPECT_FALSE(state.windows[kStrengthWindow].visible);
    EXPECT_FALSE(state.quitRequested);
}

// Every recalculation of the pair rebuilds the report while the window is shown.
TEST_F(StrengthWindow, FollowsThePair) {
    Open();
    UserSetText(state, ctl::kPairFaceWidth, "14");
    EXPECT_NE(Line("  Ft = ").find("b = 14.0 mm"), std::string::npos);
    UserChoose(state, ctl::kPairList, 12);  // m 2, z 20 / 40
    EXPECT_EQ(Line("  Ft = "), "  Ft = 1591.7 N   v = 3.14 m/s   b = 14.0 mm");
    EXPECT_EQ(Verdict().rfind("Insufficient", 0), 0u);
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Single));
    EXPECT_EQ(Verdict(), "No gear pair");
    EXPECT_EQ(VerdictColour(), kGrey);
    EXPECT_EQ(Report(),
              "Choose the tab Pair, Rack or Internal.\r\nA single gear has no mating gear to "
              "calculate with.");
    EXPECT_EQ(state.strengthReportText, "");
    UserClick(state, ctl::kStrengthCopyReport);
    EXPECT_EQ(platform.clipboard, "") << "nothing to copy";
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Pair));
    EXPECT_EQ(state.strength.valid, 1);
}

// 5 kW at 1500 /min is 31.83 Nm; switching to torque writes that torque, switching back the
// power of the rounded torque.
TEST_F(StrengthWindow, PowerAndTorque) {
    Open();
    EXPECT_NE(Report().find("T1 = 31.83 Nm"), std::string::npos);
    UserChoose(state, ctl::kStrengthLoadChoice, 1);
    EXPECT_EQ(Text(ctl::kStrengthLoadValue), "31.83");
    EXPECT_EQ(Text(ctl::kStrengthLoadLabel), "Torque T1 [Nm]");
    EXPECT_NE(Report().find("T1 = 31.83 Nm"), std::string::npos);
    UserChoose(state, ctl::kStrengthLoadChoice, 0);
    EXPECT_EQ(Text(ctl::kStrengthLoadValue), "4.999");
    EXPECT_EQ(Text(ctl::kStrengthLoadLabel), "Power P [kW]");
    // A typed torque.
    UserChoose(state, ctl::kStrengthLoadChoice, 1);
    UserSetText(state, ctl::kStrengthLoadValue, "2,5");
    EXPECT_NE(Report().find("T1 = 2.50 Nm"), std::string::npos);
    EXPECT_NE(Line("  T1 max = ").find("kW at 1500 /min"), std::string::npos);
}

// Without a speed nothing can be converted: the label still follows the choice, so that the
// field always says in which unit its number is read.
TEST_F(StrengthWindow, NoSpeedNoConversion) {
    Open();
    UserSetText(state, ctl::kStrengthSpeed, "0");
    EXPECT_EQ(Verdict(), "Not calculated");
    EXPECT_EQ(Report(), "No valid input (geometry, torque or speed).");
    UserChoose(state, ctl::kStrengthLoadChoice, 1);
    EXPECT_EQ(Text(ctl::kStrengthLoadLabel), "Torque T1 [Nm]");
    EXPECT_EQ(Text(ctl::kStrengthLoadValue), "5");
    UserSetText(state, ctl::kStrengthSpeed, "100");
    EXPECT_NE(Report().find("T1 = 5.00 Nm   n1 = 100 /min"), std::string::npos);
    // A conversion whose result the field could not hold (above 10^7) keeps the number as well.
    UserSetText(state, ctl::kStrengthLoadValue, "9000000");
    UserSetText(state, ctl::kStrengthSpeed, "100000");
    UserChoose(state, ctl::kStrengthLoadChoice, 0);
    EXPECT_EQ(Text(ctl::kStrengthLoadValue), "9000000");
    EXPECT_EQ(Text(ctl::kStrengthLoadLabel), "Power P [kW]");
    UserSetText(state, ctl::kStrengthSpeed, "0.5");
    UserChoose(state, ctl::kStrengthLoadChoice, 1);
    EXPECT_EQ(Text(ctl::kStrengthLoadValue), "9000000");
    EXPECT_EQ(Text(ctl::kStrengthLoadLabel), "Torque T1 [Nm]");
}

TEST_F(StrengthWindow, InputsAsTheReportReadsThem) {
    Open();
    const struct {
        int id;
        const char* text;
        const char* line;
        const char* expected;
    } kCases[] = {
        {ctl::kStrengthApplicationFactor, "1,3", "  KA ", "  KA 1.30 "},
        {ctl::kStrengthApplicationFactor, "0.8", "  KA ", "  KA 1.00 "},
        {ctl::kStrengthApplicationFactor, "", "  KA ", "  KA 1.00 "},
        {ctl::kStrengthApplicationFactor, "2.00 very heavy shocks", "  KA ", "  KA 2.00 "},
        {ctl::kStrengthMinSF, "", "  S_F", "  S_F  (min 1.40)"},
        {ctl::kStrengthMinSF, "0", "  S_F", "  S_F  (min 1.40)"},
        {ctl::kStrengthMinSF, "2", "  S_F", "  S_F  (min 2.00)"},
        {ctl::kStrengthMinSH, "", "  S_H", "  S_H  (min 1.00)"},
        {ctl::kStrengthMinSH, "1,25", "  S_H", "  S_H  (min 1.25)"},
        // A life of 0 is rated as one hour: 1500 /min for 60 minutes.
        {ctl::kStrengthLife, "0", "  load cycles", "  load cycles                       90000"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        UserSetText(state, c.id, c.text);
        EXPECT_EQ(Line(c.line).substr(0, std::string(c.expected).size()), c.expected);
    }
    UserChoose(state, ctl::kStrengthLubrication, 2);
    // 0.85 x 0.7 = 0.595, which as a binary number lies a hair below and is written 0.59.
    EXPECT_NE(Line("  ZH ").find("ZLZVZR 0.59"), std::string::npos);
    const size_t warning = Report().find(
        "\r\n\r\n  ! dry running: indicative only (wear determines the life)\r\n\r\n"
        "Indicative design calculation");
    EXPECT_NE(warning, std::string::npos);
    UserChoose(state, ctl::kStrengthFinish, 1);
    EXPECT_NE(Line("  ZH ").find("ZLZVZR 0.70"), std::string::npos);
}

TEST_F(StrengthWindow, RackAndInternalPairs) {
    Open();
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Rack));
    EXPECT_EQ(state.viewMode, ViewMode::Rack);
    EXPECT_EQ(Line("  T1 = "), "  T1 = 31.83 Nm   n1 = 1500 /min   v rack = 3.142 m/s");
    EXPECT_EQ(Line("    "), std::string(30, ' ') + "     gear 1       rack");
    EXPECT_EQ(Line("  d min torsion").substr(30), "       17.2          -");
    EXPECT_EQ(Line("  rack"), "");
    EXPECT_EQ(Verdict().rfind("Insufficient  (S_H 0.76, S_F 2.72)", 0), 0u);

    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Internal));
    EXPECT_EQ(state.viewMode, ViewMode::Internal);
    EXPECT_EQ(Line("    "), std::string(30, ' ') + "     gear 1       ring");
    EXPECT_EQ(Line("  bore [mm]").substr(30), "     6.0 !!          -");
    EXPECT_EQ(state.strength.valid, 1);
    EXPECT_EQ(state.strength.ratio, 3.0);
}

// The Dutch build writes its own texts; the numbers keep their point.
TEST_F(StrengthWindow, DutchBuild) {
    Start(Lang::Nl);
    EXPECT_EQ(Text(ctl::kStrengthLoadLabel), "Vermogen P [kW]");
    EXPECT_EQ(Text(ctl::kStrengthApplicationFactor), "1,25 lichte stoten");
    Open();
    EXPECT_EQ(Report().rfind("BELASTING\r\n", 0), 0u);
    EXPECT_EQ(Line("    "), std::string(30, ' ') + "     wiel 1     wiel 2");
    EXPECT_NE(Line("  KA ").find("KA 1.25"), std::string::npos);
    EXPECT_EQ(Verdict().rfind("Voldoet niet  (S_H ", 0), 0u);
    EXPECT_EQ(Line("  bepaald door de "), "  bepaald door de voetspanning");
    UserChoose(state, ctl::kStrengthLoadChoice, 1);
    EXPECT_EQ(Text(ctl::kStrengthLoadLabel), "Koppel T1 [Nm]");
    UserClick(state, ctl::kStrengthCopyReport);
    EXPECT_EQ(platform.clipboard.rfind("STERKTEBEREKENING (indicatief, ISO 6336 / DIN 3990)\r\n\r\n"
                                       "TANDWIELPAAR\r\n",
                                       0),
              0u);
    EXPECT_NE(platform.clipboard.find("\r\nINVOER\r\n  Koppel T1 [Nm] = 31.83   n1 = 1500 /min   "
                                      "KA = 1.25   levensduur 20000 h\r\n  ISO 1328 klasse 7, "
                                      "gefreesd / gestoken, olie\r\n"),
              std::string::npos);
}

TEST_F(StrengthWindow, CopyReport) {
    Open();
    UserChoose(state, ctl::kStrengthMaterial2, 0);
    state.modified = false;
    UserClick(state, ctl::kStrengthCopyReport);
    const std::string& copied = platform.clipboard;
    const std::string head = "STRENGTH CALCULATION (indicative, ISO 6336 / DIN 3990)\r\n\r\n" +
                             Text(ctl::kReport) + "\r\nINPUT\r\n";
    EXPECT_EQ(copied.substr(0, head.size()), head);
    EXPECT_NE(copied.find("\r\n  gear 1: 42CrMo4 quenched and tempered (~300 HB) (750 / 300 "
                          "N/mm2)\r\n  gear 2: S355 (St 52) structural steel (430 / 200 N/mm2)"
                          "\r\n\r\nRESULT: " +
                          Verdict() + "\r\n\r\n" + Report()),
              std::string::npos);
    EXPECT_EQ(copied.size(), copied.find(Report()) + Report().size()) << "the report ends it";
    EXPECT_FALSE(state.modified) << "copying changes nothing of the project";
}

// The material table: choosing fills the four fields; a value edited away from the
// table switches the list to "Custom material", which then leaves the fields alone.
TEST_F(StrengthWindow, Materials) {
    Open();
    const std::string normalCurve = Line("  ZNT");
    UserChoose(state, ctl::kStrengthMaterial1, 10);  // GJL-250 grey cast iron
    EXPECT_EQ(Text(ctl::kStrengthSigmaHlim1), "360");
    EXPECT_EQ(Text(ctl::kStrengthSigmaFlim1), "100");
    EXPECT_EQ(Text(ctl::kStrengthE1), "120000");
    EXPECT_EQ(Text(ctl::kStrengthNu1), "0.26");
    // 1.8e9 cycles on the reduced curve: (2e6 / 1.8e9)^(ln(1/0.85) / ln 5000) = 0.878 for gear
    // 1; gear 2 stays on the normal curve, (5e7 / 9e8)^(ln(1/0.85) / ln 200) = 0.915.
    EXPECT_EQ(Line("  ZNT"), "  ZNT" + std::string(25, ' ') + "      0.878      0.915");
    EXPECT_EQ(normalCurve, "  ZNT" + std::string(25, ' ') + "      0.896      0.915");
    UserChoose(state, ctl::kStrengthMaterial2, 11);  // CuSn12 bronze
    EXPECT_EQ(Text(ctl::kStrengthSigmaHlim2), "320");
    EXPECT_EQ(Text(ctl::kStrengthSigmaFlim2), "120");
    EXPECT_EQ(Text(ctl::kStrengthE2), "95000");
    EXPECT_EQ(Text(ctl::kStrengthNu2), "0.35");

    UserChoose(state, ctl::kStrengthMaterial1, 3);
    UserSetText(state, ctl::kStrengthSigmaHlim1, "750,0");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthMaterial1).state, 3) << "the value is unchanged";
    UserSetText(state, ctl::kStrengthSigmaHlim1, "760");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthMaterial1).state, 12);
    EXPECT_EQ(Text(ctl::kStrengthSigmaHlim1), "760");
    EXPECT_NE(Line("  σH,lim").find("760        320"), std::string::npos);
    UserSetText(state, ctl::kStrengthSigmaHlim1, "770");
    UserChoose(state, ctl::kStrengthMaterial1, 12);
    EXPECT_EQ(Text(ctl::kStrengthSigmaHlim1), "770") << "custom keeps what was typed";

    // An emptied modulus counts as an edit and is rated as steel's.
    UserChoose(state, ctl::kStrengthMaterial2, 3);
    const std::string steel = Line("  ZH ");
    UserSetText(state, ctl::kStrengthE2, "");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthMaterial2).state, 12);
    EXPECT_EQ(Line("  ZH "), steel);
    UserSetText(state, ctl::kStrengthE2, "0");
    EXPECT_EQ(Line("  ZH "), steel);
    EXPECT_TRUE(state.modified);
}

TEST_F(StrengthWindow, ShaftMaterial) {
    Open();
    UserChoose(state, ctl::kStrengthShaftMaterial, 0);  // S235
    EXPECT_EQ(Text(ctl::kStrengthTauPermissible), "25");
    EXPECT_EQ(Text(ctl::kStrengthShaftYield), "235");
    // tau 25: d min = (16000 KA T / (pi 25))^(1/3) = 20.1 mm for 31.83 Nm at KA 1.25.
    EXPECT_EQ(Line("  d min torsion").substr(30), "       20.1       25.3");
    UserSetText(state, ctl::kStrengthTauPermissible, "25.0");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthShaftMaterial).state, 0);
    UserSetText(state, ctl::kStrengthShaftYield, "240");
    EXPECT_EQ(state.ui.Get(ctl::kStrengthShaftMaterial).state, 5);
    UserSetText(state, ctl::kStrengthTauPermissible, "33");
    UserChoose(state, ctl::kStrengthShaftMaterial, 5);
    EXPECT_EQ(Text(ctl::kStrengthTauPermissible), "33");
    EXPECT_EQ(Text(ctl::kStrengthShaftYield), "240");
    // No permissible stress: the shaft is not sized, its rows show zeros.
    UserSetText(state, ctl::kStrengthTauPermissible, "0");
    EXPECT_EQ(Line("  d min torsion").substr(30), "        0.0        0.0");
}

// A key shorter than its width bears nothing: the verdict is insufficient however strong the
// teeth. The key sits in the 8 mm bore of gear 1 (DIN 6885: 2 x 2).
TEST_F(StrengthWindow, KeyShorterThanItsWidth) {
    UserChoose(state, ctl::kHubKeyway1, 1);
    Open();
    UserSetText(state, ctl::kStrengthLoadValue, "0.001");
    EXPECT_EQ(Verdict().rfind("Sufficient", 0), 0u) << Verdict();
    EXPECT_EQ(VerdictColour(), kGreen);
    EXPECT_EQ(Line("  key b×h"), "  key b×h, bearing height k      2×2 k0.8          -");
    UserSetText(state, ctl::kStrengthKeyLength, "1");
    EXPECT_EQ(Line("  S_p").substr(30), "    0.00 !!          -");
    EXPECT_EQ(Line("  gear 1: "), "  gear 1: key shorter than its width: no bearing length");
    EXPECT_EQ(Verdict().rfind("Insufficient", 0), 0u);
    // Grey cast iron around the key: the hub carries 125 N/mm².
    UserSetText(state, ctl::kStrengthKeyLength, "");
    UserChoose(state, ctl::kStrengthMaterial1, 10);
    EXPECT_NE(Line("  p / p perm").find("/125"), std::string::npos) << Line("  p / p perm");
}

// What is typed outside a field's range is refused and marked; the report goes on with the
// last accepted value. Nothing absurd reaches the report.
TEST_F(StrengthWindow, RefusedAndAbsurdInputs) {
    Open();
    const std::string report = Report();
    for (const auto& [id, text] : {std::pair{ctl::kStrengthLife, "1e300"},
                                   {ctl::kStrengthSpeed, "abc"},
                                   {ctl::kStrengthSpeed, "-5"},
                                   {ctl::kStrengthE1, "50"},
                                   {ctl::kStrengthNu2, "0.6"},
                                   {ctl::kStrengthApplicationFactor, "11"},
                                   {ctl::kStrengthLoadValue, "1e300"},
                                   {ctl::kStrengthMinSF, "0.01"},
                                   {ctl::kStrengthTauPermissible, "0.5"}}) {
        SCOPED_TRACE(text);
        UserSetText(state, id, text);
        EXPECT_FALSE(state.ui.Get(id).refusal.empty());
        EXPECT_EQ(Report(), report);
    }
    // Rated again, every refused field counts with the value it had before, and the copied
    // report's input lines name the values used, not the refused texts.
    UserChoose(state, ctl::kStrengthAccuracy, 2);
    EXPECT_EQ(Report(), report);
    UserClick(state, ctl::kStrengthCopyReport);
    EXPECT_NE(platform.clipboard.find("n1 = 1500 /min"), std::string::npos);
    EXPECT_EQ(platform.clipboard.find("-5"), std::string::npos);
    EXPECT_EQ(platform.clipboard.find("1e300"), std::string::npos);
    // Zero torque.
    Start();
    Open();
    UserSetText(state, ctl::kStrengthLoadValue, "0");
    EXPECT_EQ(Verdict(), "Not calculated");
    EXPECT_EQ(VerdictColour(), kGrey);
    EXPECT_EQ(Report(), "No valid input (geometry, torque or speed).");
    EXPECT_EQ(state.strengthReportText, "");
    // Ten million kW at a hundredth of a turn a minute: a torque of 9.55e12 Nm, which no
    // report line can show.
    UserSetText(state, ctl::kStrengthLoadValue, "10000000");
    UserSetText(state, ctl::kStrengthSpeed, "0.01");
    EXPECT_EQ(Verdict(), "Not calculated");
    EXPECT_EQ(Report(),
              "Some figures of this load case are too large to be shown. Check the load, the "
              "speed, the service life and the minimum safety factors.");
    EXPECT_EQ(state.strength.valid, 0);
}

namespace {

// The stroked paths of the critical root section marks in the scene.
std::vector<const ScenePath*> RootMarks(const Scene& scene) {
    std::vector<const ScenePath*> marks;
    for (const SceneItem& item : scene.items) {
        const ScenePath& p = item.path;
        if (item.kind == SceneItem::Kind::Path && p.stroked && p.strokeWidth == 2.5 &&
            p.strokeColour.r == 220 && p.strokeColour.g == 0 && p.strokeColour.b == 0) {
            marks.push_back(&p);
        }
    }
    return marks;
}

Point ScreenToWorld(const AppState& state, Point p) {
    return {state.view.centreX + (p.x - state.canvasWidth / 2.0) / state.view.zoom,
            state.view.centreY - (p.y - state.canvasHeight / 2.0) / state.view.zoom};
}

// Distance from p to the nearest segment of an outline.
double DistanceToOutline(const ToothProfile& outline, Point p, double dx, double dy) {
    double best = std::numeric_limits<double>::max();
    for (const ProfileSegment& segment : outline) {
        for (size_t i = 0; i + 1 < segment.size(); ++i) {
            const Point a{segment[i].x + dx, segment[i].y + dy};
            const Point b{segment[i + 1].x + dx, segment[i + 1].y + dy};
            const double vx = b.x - a.x;
            const double vy = b.y - a.y;
            const double length2 = vx * vx + vy * vy;
            double t = length2 > 0.0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / length2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy));
        }
    }
    return best;
}

}  // namespace

// While the window shows a rated spur pair, a red line crosses each gear's tooth at its
// critical root section: both ends lie on the root fillets of the drawn teeth.
TEST_F(StrengthWindow, RootSectionMarks) {
    UserChoose(state, ctl::kPairList, 12);  // m 2, z 20 / 40
    EXPECT_TRUE(RootMarks(state.scene).empty());
    Open();
    ASSERT_EQ(RootMarks(state.scene).size(), 2u);
    // Gear 1 at the origin, not turned.
    const ScenePath& mark = *RootMarks(state.scene)[0];
    ASSERT_EQ(mark.subPaths.size(), 1u);
    for (const Point& end : mark.subPaths[0].points) {
        EXPECT_LT(DistanceToOutline(state.gear1.segments, ScreenToWorld(state, end), 0.0, 0.0),
                  0.01);
    }
    // The section lies down in the root, between root circle and base circle.
    const Point a = ScreenToWorld(state, mark.subPaths[0].points[0]);
    EXPECT_GT(std::hypot(a.x, a.y), state.gear1.rf);
    EXPECT_LT(std::hypot(a.x, a.y), state.gear1.rb);

    // The rack: its mark lies on the rack's tooth where the rack is drawn.
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Rack));
    ASSERT_EQ(RootMarks(state.scene).size(), 2u);
    const ScenePath& rackMark = *RootMarks(state.scene)[1];
    const GearData& g1 = state.gear1;
    ViewContent content = CurrentViewContent(state);
    const double s = RackShift(g1, state.rack, state.rotationAngle);
    for (const Point& end : rackMark.subPaths[0].points) {
        EXPECT_LT(DistanceToOutline(state.rack.segments, ScreenToWorld(state, end), s,
                                    -(g1.r + g1.x * g1.mn)),
                  0.01);
    }
    EXPECT_TRUE(content.showRootSections);

    // Helical teeth: their sections were found on virtual spur gears; nothing is marked.
    UserSetText(state, ctl::kRackBeta, "15");
    EXPECT_EQ(state.strength.valid, 1);
    EXPECT_TRUE(RootMarks(state.scene).empty());
    UserSetText(state, ctl::kRackBeta, "0");
    EXPECT_EQ(RootMarks(state.scene).size(), 2u);
    UserClick(state, ctl::kStrengthClose);
    EXPECT_TRUE(RootMarks(state.scene).empty());
}

// The ring's mark lies on the ring's tooth as drawn, turned with the pinion.
TEST_F(StrengthWindow, RootSectionMarksOfTheRing) {
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Internal));
    Open();
    state.rotationAngle = 0.3;
    RefreshView(state);
    const auto marks = RootMarks(state.scene);
    ASSERT_EQ(marks.size(), 2u);
    const double ringAngle = 0.3 * static_cast<double>(state.gear1.z) / state.ring.z;
    for (const Point& end : marks[1]->subPaths[0].points) {
        const Point w = ScreenToWorld(state, end);
        // Back into the ring's own frame.
        const Point local{w.x * std::cos(ringAngle) + w.y * std::sin(ringAngle),
                          -w.x * std::sin(ringAngle) + w.y * std::cos(ringAngle)};
        EXPECT_LT(DistanceToOutline(state.ring.segments, local, 0.0, 0.0), 0.005);
    }
}
