// The text of the strength report made from a result record set up by hand: the columns of
// the gear table, the safety marks at their limits, the verdict with the bores and keys, the
// second column of a ring or rack, and figures too large to be shown.
#include "strength/strength_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "texts/text_table.h"

namespace {

struct Fixture {
    StrengthResult result;
    StrengthInput input;
    GearData gears[2];
    StrengthReportInput in;

    Fixture() {
        result.valid = 1;
        result.torque = 31.83;
        result.tangentialForce = 1591.5;
        result.pitchLineVelocity = 3.1416;
        result.ratio = 2.0;
        result.speed2 = 750.0;
        result.faceWidth = 10.0;
        result.contactStress = 500.0;
        for (int i = 0; i < 2; ++i) {
            input.pittingLimit[i] = 750.0;
            input.rootLimit[i] = 300.0;
            result.safetyPitting[i] = 2.0;
            result.safetyRoot[i] = 3.0;
            result.loadCycles[i] = 1.8e9 / (i + 1);
        }
        result.maxTorquePitting = 100.0;
        result.maxTorqueRoot = 200.0;
        input.minSafetyPitting = 1.0;
        input.minSafetyRoot = 1.4;
        in.result = &result;
        in.input = &input;
        in.speed = 1500.0;
        in.applicationFactor = 1.25;
        in.secondName = "gear 2";
        in.gears[0] = &gears[0];
        in.gears[1] = &gears[1];
        in.shaftSized[1] = true;
    }
    StrengthReport Compose(Lang lang = Lang::En) const {
        return ComposeStrengthReport(in, TextsFor(lang));
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 2;
    }
}

// The line that begins with `start` (after the two spaces of a row), or "".
std::string LineStarting(const std::string& text, const std::string& start) {
    for (const std::string& line : Lines(text)) {
        if (line.rfind(start, 0) == 0) {
            return line;
        }
    }
    return "";
}

}  // namespace

// Two spaces, the label in 28 characters (σ, ² and × are one character each), then each
// value right-aligned in 11 characters.
TEST(StrengthReport, RowsAlignInCharacters) {
    Fixture f;
    const StrengthReport report = f.Compose();
    ASSERT_TRUE(report.showable);
    EXPECT_EQ(LineStarting(report.body, "  σH,lim"),
              "  σH,lim [N/mm²]" + std::string(14, ' ') + "        750        750");
    EXPECT_EQ(LineStarting(report.body, "  load cycles"),
              "  load cycles" + std::string(17, ' ') + " 1800000000  900000000");
    EXPECT_EQ(LineStarting(report.body, "    "), std::string(30, ' ') + "     gear 1     gear 2");
    EXPECT_EQ(LineStarting(report.body, "  S_H"),
              "  S_H  (min 1.00)" + std::string(13, ' ') + "    2.00 ok    2.00 ok");
    // A value that would fill its column widens both value columns of the whole table: no
    // figure is cut, none runs into its neighbour.
    f.result.safetyRoot[1] = 123456.78;
    f.result.loadCycles[0] = 50117760000.0;
    const std::string wide = f.Compose().body;
    EXPECT_EQ(LineStarting(wide, "  S_F"),
              "  S_F  (min 1.40)" + std::string(13, ' ') + "      3.00 ok 123456.78 ok");
    EXPECT_EQ(LineStarting(wide, "  load cycles"),
              "  load cycles" + std::string(17, ' ') + "  50117760000    900000000");
    EXPECT_EQ(LineStarting(wide, "  σH,lim"),
              "  σH,lim [N/mm²]" + std::string(14, ' ') + "          750          750");
    // The report body: no line end after its last line.
    EXPECT_EQ(report.body.substr(report.body.size() - 39),
              "\r\nnot a certified strength calculation.");
}

// " ok" from 1.1 times the minimum, " tight" from the minimum, " !!" below it.
TEST(StrengthReport, SafetyMarks) {
    const struct {
        double S, Smin;
        const char* value;
    } kCases[] = {
        {1.1 * 1.4, 1.4, "1.54 ok"}, {1.539, 1.4, "1.54 tight"}, {1.4, 1.4, "1.40 tight"},
        {1.3999, 1.4, "1.40 !!"},    {1.1, 1.0, "1.10 ok"},      {0.0, 1.0, "0.00 !!"},
    };
    for (const auto& c : kCases) {
        Fixture f;
        f.input.minSafetyRoot = c.Smin;
        f.result.safetyRoot[0] = c.S;
        const std::string line = LineStarting(f.Compose().body, "  S_F");
        EXPECT_EQ(line.substr(line.size() - 22, 11),
                  std::string(11 - std::string(c.value).size(), ' ') + c.value)
            << c.S;
    }
    Fixture f;
    f.result.safetyRoot[0] = 1.45;
    const std::string dutch = LineStarting(f.Compose(Lang::Nl).body, "  S_F");
    EXPECT_NE(dutch.find("1.45 krap"), std::string::npos) << dutch;
}

// The verdict is the smallest of S_F / S_F,min, S_H / S_H,min, the bores against d min and
// the keys' S_p: 1.1 and above sufficient, from 1.0 tight, below that insufficient.
TEST(StrengthReport, Verdict) {
    const struct {
        const char* name;
        double SF, SH, bore, dMin;
        int64_t hasKey;
        double keySafety;
        Verdict verdict;
    } kCases[] = {
        {"all well", 3.0, 2.0, 30.0, 20.0, 1, 2.0, Verdict::Sufficient},
        {"root just enough", 1.55, 2.0, 0.0, 20.0, 0, 0.0, Verdict::Sufficient},
        {"root tight", 1.5, 2.0, 0.0, 20.0, 0, 0.0, Verdict::Tight},
        {"flank too low", 3.0, 0.99, 0.0, 20.0, 0, 0.0, Verdict::Insufficient},
        {"bore a little above d min", 3.0, 2.0, 21.0, 20.0, 0, 0.0, Verdict::Tight},
        {"bore below d min", 3.0, 2.0, 19.0, 20.0, 0, 0.0, Verdict::Insufficient},
        {"key too short", 3.0, 2.0, 30.0, 20.0, 1, 0.0, Verdict::Insufficient},
        {"key tight", 3.0, 2.0, 30.0, 20.0, 1, 1.05, Verdict::Tight},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.result.safetyRoot[1] = c.SF;
        f.result.safetyPitting[0] = c.SH;
        f.in.shaft[1].valid = 1;
        f.in.shaft[1].bore = c.bore;
        f.in.shaft[1].dMin = c.dMin;
        f.in.shaft[1].hasKey = c.hasKey;
        f.in.shaft[1].safety = c.keySafety;
        const StrengthReport report = f.Compose();
        EXPECT_EQ(report.verdict, c.verdict);
        // The second gear counts only when its shaft was sized.
        f.in.shaftSized[1] = false;
        if (c.SF / 1.4 >= 1.1 && c.SH >= 1.1) {
            EXPECT_EQ(f.Compose().verdict, Verdict::Sufficient);
        }
    }
    Fixture f;
    f.result.safetyPitting[1] = 1.04;
    f.result.safetyRoot[0] = 2.31;
    EXPECT_EQ(f.Compose().verdictText, "Tight  (S_H 1.04, S_F 2.31)");
    EXPECT_EQ(f.Compose(Lang::Nl).verdictText, "Krap  (S_H 1.04, S_F 2.31)");
}

// A ring or a rack sits on no shaft of its own: "-" in its column, no line of its own.
TEST(StrengthReport, SecondColumnOfARingOrRack) {
    Fixture f;
    f.in.kind = PairKind::Internal;
    f.in.secondName = "ring";
    f.in.shaftSized[1] = false;
    f.in.shaft[0].valid = 1;
    f.in.shaft[0].torque = 31.83;
    f.in.shaft[0].bore = 8.0;
    f.in.shaft[0].dMin = 17.2;
    f.in.shaft[0].dStandard = 18.0;
    f.in.shaft[0].message = "no keyway";
    const std::string body = f.Compose().body;
    EXPECT_EQ(LineStarting(body, "  torque on the shaft"),
              "  torque on the shaft [Nm]" + std::string(4, ' ') + "      31.83          -");
    EXPECT_EQ(LineStarting(body, "  bore [mm]"),
              "  bore [mm]" + std::string(19, ' ') + "     8.0 !!          -");
    EXPECT_EQ(LineStarting(body, "  gear 1: "), "  gear 1: no keyway");
    EXPECT_EQ(LineStarting(body, "  ! gear 1: "),
              "  ! gear 1: bore smaller than d min, choose at least 18 mm");
    EXPECT_EQ(LineStarting(body, "  ring"), "");
    EXPECT_EQ(LineStarting(body, "  key b×h"), "") << "no key rows without a key";
}

// With a key on either gear the five key rows follow, "-" for a gear without one.
TEST(StrengthReport, KeyRows) {
    Fixture f;
    f.gears[1].keyWidth = 8.0;
    f.gears[1].keyHeight = 7.0;
    ShaftKeyResult& key = f.in.shaft[1];
    key.valid = 1;
    key.hasKey = 1;
    key.bore = 30.0;
    key.dMin = 23.35;
    key.bearingHeight = 3.0;
    key.keyLength = 40.0;
    key.bearingLength = 32.0;
    key.pressure = 69.44;
    key.pressurePerm = 387.0;
    key.safety = 5.57;
    key.requiredKeyLength = 13.74;
    key.message = "1 key is sufficient";
    const std::string body = f.Compose().body;
    EXPECT_EQ(LineStarting(body, "  key b×h"),
              "  key b×h, bearing height k" + std::string(3, ' ') + "          -   8×7 k3.0");
    EXPECT_EQ(LineStarting(body, "  key length"),
              "  key length / bearing [mm]" + std::string(3, ' ') + "          -  40.0/32.0");
    EXPECT_EQ(LineStarting(body, "  p / p perm"),
              "  p / p perm [N/mm²]" + std::string(10, ' ') + "          -     69/387");
    EXPECT_EQ(LineStarting(body, "  S_p"),
              "  S_p  (min 1.00)" + std::string(13, ' ') + "          -    5.57 ok");
    EXPECT_EQ(LineStarting(body, "  gear 2: "), "  gear 2: 1 key is sufficient");
    // A key too short to bear: no pressure to show.
    key.pressure = 0.0;
    key.safety = 0.0;
    EXPECT_EQ(LineStarting(f.Compose().body, "  p / p perm"),
              "  p / p perm [N/mm²]" + std::string(10, ' ') + "          -          -");
}

// Dry running warns before the closing note; the transmissible load names what limits it.
TEST(StrengthReport, ClosingLinesAndLimit) {
    Fixture f;
    f.input.lubrication = 2;
    const std::vector<std::string> lines = Lines(f.Compose().body);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[lines.size() - 5], "");
    EXPECT_EQ(lines[lines.size() - 4],
              "  ! dry running: indicative only (wear determines the life)");
    EXPECT_EQ(lines[lines.size() - 3], "");
    EXPECT_EQ(lines[lines.size() - 2],
              "Indicative design calculation to ISO 6336 / DIN 3990 (simplified),");
    EXPECT_EQ(LineStarting(f.Compose().body, "  T1 max"),
              "  T1 max = 100.00 Nm   P max = 15.707 kW at 1500 /min");
    EXPECT_EQ(LineStarting(f.Compose().body, "  limited"), "  limited by the flank pressure");
    f.result.maxTorqueRoot = 99.0;
    EXPECT_EQ(LineStarting(f.Compose().body, "  limited"), "  limited by the root stress");
    EXPECT_EQ(LineStarting(f.Compose(Lang::Nl).body, "  bepaald"),
              "  bepaald door de voetspanning");
}

// A figure that is not a number, or one of more than twelve integer digits, makes the report
// one that cannot be shown.
TEST(StrengthReport, FiguresTooLargeToShow) {
    const double kBad[] = {1e12, -1e12, 1e300, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    for (double bad : kBad) {
        Fixture f;
        f.result.rootStress[1] = bad;
        EXPECT_FALSE(f.Compose().showable) << bad;
        Fixture g;
        g.result.loadCycles[0] = bad;
        EXPECT_FALSE(g.Compose().showable) << bad;
        Fixture h;
        h.result.safetyPitting[0] = bad;
        EXPECT_FALSE(h.Compose().showable) << bad;
    }
    Fixture f;
    f.result.rootStress[1] = 999999999998.0;
    EXPECT_TRUE(f.Compose().showable);
}

TEST(StrengthReport, ClipboardText) {
    StrengthInputEcho echo;
    echo.loadLabel = "Power P [kW]";
    echo.loadValue = "5";
    echo.speed = "1500";
    echo.applicationFactor = 1.25;
    echo.serviceLife = "20000";
    echo.accuracyGrade = 7;
    echo.flankFinish = "hobbed / shaped";
    echo.lubrication = "oil";
    echo.material[0] = "C45 normalised";
    echo.material[1] = "Custom material";
    echo.pittingLimit[0] = "560";
    echo.pittingLimit[1] = "600,5";
    echo.rootLimit[0] = "220";
    echo.rootLimit[1] = "250";
    echo.secondName = "rack";
    EXPECT_EQ(ComposeStrengthClipboard("PAIR\r\n", echo, "Tight  (S_H 1.04, S_F 2.31)", "LOAD",
                                       EnglishTexts()),
              "STRENGTH CALCULATION (indicative, ISO 6336 / DIN 3990)\r\n\r\nPAIR\r\n\r\n"
              "INPUT\r\n"
              "  Power P [kW] = 5   n1 = 1500 /min   KA = 1.25   service life 20000 h\r\n"
              "  ISO 1328 grade 7, hobbed / shaped, oil\r\n"
              "  gear 1: C45 normalised (560 / 220 N/mm2)\r\n"
              "  rack: Custom material (600,5 / 250 N/mm2)\r\n\r\n"
              "RESULT: Tight  (S_H 1.04, S_F 2.31)\r\n\r\nLOAD");
}
