// Composing the strength report: load, factors, the flank and root table of both gears, the
// transmissible load, the shaft and key section, the closing note and the verdict.
#include "strength/strength_report.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "format/format.h"
#include "texts/text_table.h"

namespace {

// Both the report body and the clipboard text separate lines with CR LF.
const char kLineEnd[] = "\r\n";

// The largest figure the report writes: twelve integer digits.
constexpr double kLargestFigure = 999999999999.0;

// Formats the report's figures and remembers whether one of them could not be shown.
struct Figures {
    // One Figures object serves every section and the verdict text, and the flag only ever goes
    // from true to false. A single figure that cannot be shown therefore marks the whole report.
    bool showable = true;

    std::string F(double x, int decimals) {
        // The negated comparison fails at twelve whole digits or more: 1e12 is not showable, but
        // 999999999998.5 is.
        if (!std::isfinite(x) || !(std::abs(x) < kLargestFigure)) {
            showable = false;
        }
        // The figure is formatted even when it is not showable; only the flag records the problem.
        return FormatFixed(x, decimals);
    }
    // A count of load cycles, rounded to a whole number.
    std::string Whole(double x) {
        // A non-finite or huge count returns "0" before llround is called, because llround has no
        // representable result for such values.
        if (!std::isfinite(x) || !(std::abs(x) < kLargestFigure)) {
            showable = false;
            return "0";
        }
        return FormatInteger(std::llround(x));
    }
};

// Characters of a UTF-8 text (the labels hold σ, ², ×, ε).
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        // Only bytes of the form 10xxxxxx are continuation bytes, so each character is counted
        // once. For example, "σH" is three bytes but two characters.
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// The first n characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The cut falls before the lead byte of character n + 1, so a multi-byte character is
            // never split. A text of n characters or fewer is returned whole.
            if (count == n) {
                return text.substr(0, i);
            }
            ++count;
        }
    }
    return text;
}

std::string PadRight(const std::string& text, size_t width) {
    std::string cut = FirstCharacters(text, width);
    // The cut holds at most `width` characters, so the subtraction cannot wrap. Labels longer than
    // the column are shortened.
    return cut + std::string(width - CharacterCount(cut), ' ');
}

std::string PadLeft(const std::string& text, size_t width) {
    const size_t count = CharacterCount(text);
    // A value wider than the column is never cut; it is returned whole. Joined widens the columns
    // so this does not happen in the table.
    return count >= width ? text : std::string(width - count, ' ') + text;
}

// The value columns are 11 characters wide. A value that would fill its column (a count of
// load cycles of 11 digits, a key of 50 x 28) widens both columns of the whole table, so that
// no figure is cut and none runs into its neighbour.
constexpr size_t kValueColumn = 11;

const std::string& SafetyMark(double S, double Smin, const TextTable& texts) {
    // A margin of at least 10 % is ok, a margin below that is tight, and anything under the
    // minimum fails. For example, with Smin 1.25, 1.40 is ok, 1.30 is tight and 1.20 fails. A NaN
    // S fails every comparison and so gets the fail mark.
    if (S >= 1.1 * Smin) {
        return texts(TextId::kStrMarkOk);
    }
    return texts(S >= Smin ? TextId::kStrMarkTight : TextId::kStrMarkFail);
}

double Min(double a, double b) {
    // A NaN in b is dropped because the comparison is false, but a NaN in a is passed on.
    return b <= a ? b : a;
}

// The lines of the report; a row of the table keeps its three parts until the width of the
// value columns is known.
struct Lines {
    // A line is either plain text or a table row. The `row` flag says which fields count.
    struct Line {
        std::string text;
        bool row = false;
        std::string label, value1, value2;
    };
    std::vector<Line> lines;

    void Add(std::string line) {
        Line plain;
        plain.text = std::move(line);
        lines.push_back(std::move(plain));
    }
    // A row of the table: label, the value of gear 1, the value of the second gear.
    void AddRow(std::string label, std::string value1, std::string value2) {
        Line row;
        row.row = true;
        row.label = std::move(label);
        row.value1 = std::move(value1);
        row.value2 = std::move(value2);
        lines.push_back(std::move(row));
    }
    std::string Joined() const {
        // The column width starts at 11 and grows to one more than the widest value in any row, so
        // each value keeps at least one leading space. For example, an 11-digit cycle count makes
        // the width 12 for both value columns of every row.
        size_t width = kValueColumn;
        for (const Line& line : lines) {
            if (line.row) {
                width = std::max(
                    {width, CharacterCount(line.value1) + 1, CharacterCount(line.value2) + 1});
            }
        }
        std::string text;
        // Lines are joined with a separator before every line except the first, so no line end
        // follows the last one. Rows are indented two spaces and their labels take a fixed 28
        // characters.
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                text += kLineEnd;
            }
            const Line& line = lines[i];
            text += line.row ? "  " + PadRight(line.label, 28) + PadLeft(line.value1, width) +
                                   PadLeft(line.value2, width)
                             : line.text;
        }
        return text;
    }
};

void AddLoadAndFactors(const StrengthReportInput& in, Figures& f, Lines& out,
                       const TextTable& texts) {
    // `in.result` and `in.input` are dereferenced without a check, so the caller must set them.
    const StrengthResult& r = *in.result;
    std::string first =
        Fill(texts(TextId::kStrRepTorqueSpeed), {f.F(r.torque, 2), f.F(in.speed, 0)});
    // A rack pair shows the pitch-line velocity; other pairs show the speed of the second gear.
    if (in.kind == PairKind::Rack) {
        first += Fill(texts(TextId::kStrRepRackSpeed), {f.F(r.pitchLineVelocity, 3)});
    } else {
        first += Fill(texts(TextId::kStrRepSpeed2), {f.F(r.speed2, 1)});
    }
    out.Add(texts(TextId::kStrRepLoad));
    out.Add(first);
    out.Add(Fill(texts(TextId::kStrRepForce),
                 {f.F(r.tangentialForce, 1), f.F(r.pitchLineVelocity, 2), f.F(r.faceWidth, 1)}));
    out.Add("");
    out.Add(texts(TextId::kStrRepFactors));
    out.Add(Fill(texts(TextId::kStrRepFactorsLoad),
                 {f.F(in.applicationFactor, 2), f.F(r.KV, 3), f.F(r.KHbeta, 3), f.F(r.KFbeta, 3),
                  f.F(r.KHalpha, 2)}));
    out.Add(Fill(texts(TextId::kStrRepFactorsFlank),
                 {f.F(r.ZH, 3), f.F(r.ZE, 1), f.F(r.Zeps, 3), f.F(r.Zbeta, 3), f.F(r.ZLVR, 2)}));
    out.Add(Fill(texts(TextId::kStrRepFactorsRoot),
                 {f.F(r.epsAlpha, 3), f.F(r.epsBeta, 3), f.F(r.Yeps, 3), f.F(r.Ybeta, 3)}));
}

void AddGearTable(const StrengthReportInput& in, Figures& f, Lines& out, const TextTable& texts) {
    const StrengthResult& r = *in.result;
    const StrengthInput& input = *in.input;
    // Each row passes its own formatter, which is called with gear index 0 and then 1.
    auto both = [&](const std::string& label, auto value) {
        out.AddRow(label, value(0), value(1));
    };
    out.Add("");
    // The column titles are added as a row so that they line up with the values below them.
    out.AddRow("", texts(TextId::kStrNameGear1), in.secondName);
    out.Add(texts(TextId::kStrRepFlankTitle));
    // The contact stress is one value for the pair, so the formatter ignores the index and shows
    // it in both columns.
    both(texts(TextId::kStrRowSigmaH), [&](int) { return f.F(r.contactStress, 0); });
    both(texts(TextId::kStrRowSigmaHlim), [&](int i) { return f.F(input.pittingLimit[i], 0); });
    both(texts(TextId::kStrRowLoadCycles), [&](int i) { return f.Whole(r.loadCycles[i]); });
    both(texts(TextId::kStrRowZNT), [&](int i) { return f.F(r.ZNT[i], 3); });
    both(texts(TextId::kStrRowSigmaHG), [&](int i) { return f.F(r.pittingStrength[i], 0); });
    both(Fill(texts(TextId::kStrRowSafetyH), {f.F(input.minSafetyPitting, 2)}), [&](int i) {
        // The mark is appended to the figure itself, so it counts toward the column width.
        return f.F(r.safetyPitting[i], 2) +
               SafetyMark(r.safetyPitting[i], input.minSafetyPitting, texts);
    });
    out.Add(texts(TextId::kStrRepRootTitle));
    both(texts(TextId::kStrRowYFYS),
         [&](int i) { return f.F(r.YF[i], 2) + "/" + f.F(r.YS[i], 2); });
    both(texts(TextId::kStrRowSigmaF), [&](int i) { return f.F(r.rootStress[i], 0); });
    both(texts(TextId::kStrRowSigmaFlim), [&](int i) { return f.F(input.rootLimit[i], 0); });
    both(texts(TextId::kStrRowYNT), [&](int i) { return f.F(r.YNT[i], 3); });
    both(texts(TextId::kStrRowSigmaFG), [&](int i) { return f.F(r.rootStrength[i], 0); });
    both(Fill(texts(TextId::kStrRowSafetyF), {f.F(input.minSafetyRoot, 2)}), [&](int i) {
        return f.F(r.safetyRoot[i], 2) + SafetyMark(r.safetyRoot[i], input.minSafetyRoot, texts);
    });

    // The transmissible torque is the smaller of the flank and root limits, and the power in kW is
    // T·n/9550. For example, 200 Nm at 1450 1/min gives 30.366 kW.
    const double tMax = Min(r.maxTorquePitting, r.maxTorqueRoot);
    out.Add("");
    out.Add(texts(TextId::kStrRepTransmissible));
    out.Add(Fill(texts(TextId::kStrRepMaxLoad),
                 {f.F(tMax, 2), f.F(tMax * in.speed / 9550.0, 3), f.F(in.speed, 0)}));
    // When the two limits are equal, the flank is named as the limit.
    out.Add(texts(r.maxTorqueRoot < r.maxTorquePitting ? TextId::kStrRepLimitedByRoot
                                                       : TextId::kStrRepLimitedByFlank));
}

void AddShaftSection(const StrengthReportInput& in, Figures& f, Lines& out,
                     const TextTable& texts) {
    // Gear 1's shaft is always shown. The second entry is null unless `shaftSized[1]` is set.
    const ShaftKeyResult* s[2] = {&in.shaft[0], in.shaftSized[1] ? &in.shaft[1] : nullptr};
    // The second column stays empty ("-") for a gear whose shaft was not sized, or for a value
    // the gear does not have.
    auto both = [&](const std::string& label, auto value) {
        // When `s[1]` is null, the second cell is filled without calling value(1), so no formatter
        // dereferences the null entry.
        out.AddRow(label, value(0), s[1] != nullptr ? value(1) : std::string("-"));
    };
    out.Add("");
    out.Add(texts(TextId::kStrRepShaftTitle));
    both(texts(TextId::kStrRowShaftTorque), [&](int i) { return f.F(s[i]->torque, 2); });
    both(texts(TextId::kStrRowDMin), [&](int i) { return f.F(s[i]->dMin, 1); });
    both(texts(TextId::kStrRowDStandard), [&](int i) { return f.F(s[i]->dStandard, 0); });
    both(texts(TextId::kStrRowBore), [&](int i) {
        // A bore of 0 shows "-". Otherwise the bore is marked against `dMin` as if it were a
        // safety. For example, with bore 30 and dMin 28, 30 is below 30.8 but at least 28, so it
        // is tight.
        return s[i]->bore > 0.0 ? f.F(s[i]->bore, 1) + SafetyMark(s[i]->bore, s[i]->dMin, texts)
                                : std::string("-");
    });
    // The key rows appear only when at least one shown gear has a key. For a gear without a key,
    // `keyed` fills its cells with "-".
    const bool anyKey = s[0]->hasKey != 0 || (s[1] != nullptr && s[1]->hasKey != 0);
    if (anyKey) {
        auto keyed = [&](const std::string& label, auto value) {
            both(label, [&](int i) { return s[i]->hasKey != 0 ? value(i) : std::string("-"); });
        };
        keyed(texts(TextId::kStrRowKeySize), [&](int i) {
            // `in.gears[i]` is dereferenced only for a gear with a key, and it must be set for
            // that gear.
            const GearData& g = *in.gears[i];
            return f.F(g.keyWidth, 0) + "×" + f.F(g.keyHeight, 0) + " k" +
                   f.F(s[i]->bearingHeight, 1);
        });
        keyed(texts(TextId::kStrRowKeyLength),
              [&](int i) { return f.F(s[i]->keyLength, 1) + "/" + f.F(s[i]->bearingLength, 1); });
        keyed(texts(TextId::kStrRowPressure), [&](int i) {
            // A pressure of exactly 0 shows "-" instead of a ratio.
            return s[i]->pressure == 0.0
                       ? std::string("-")
                       : f.F(s[i]->pressure, 0) + "/" + f.F(s[i]->pressurePerm, 0);
        });
        keyed(texts(TextId::kStrRowKeySafety),
              [&](int i) { return f.F(s[i]->safety, 2) + SafetyMark(s[i]->safety, 1.0, texts); });
        keyed(texts(TextId::kStrRowRequiredLength),
              [&](int i) { return f.F(s[i]->requiredKeyLength, 1); });
    }
    // The message of gear 1 is always written, even when it is empty.
    out.Add(Fill(texts(TextId::kStrRepShaftGear1), {s[0]->message}));
    // When the bore is smaller than the shaft it must carry, an extra line proposes the standard
    // diameter.
    if (s[0]->bore > 0.0 && s[0]->bore < s[0]->dMin) {
        out.Add(Fill(texts(TextId::kStrRepBoreSmallGear1), {f.F(s[0]->dStandard, 0)}));
    }
    if (s[1] != nullptr) {
        out.Add(Fill(texts(TextId::kStrRepShaftGear2), {in.secondName, s[1]->message}));
        if (s[1]->bore > 0.0 && s[1]->bore < s[1]->dMin) {
            out.Add(Fill(texts(TextId::kStrRepBoreSmallGear2),
                         {in.secondName, f.F(s[1]->dStandard, 0)}));
        }
    }
}

// The worst of the margins: root and flank against their minimum, the bores against the
// shafts they need, the keys against their pressure.
Verdict Judge(const StrengthReportInput& in) {
    const StrengthResult& r = *in.result;
    const StrengthInput& input = *in.input;
    // The margin starts as the worst ratio of safety to minimum. For example, root safeties 2.0
    // and 1.8 with a minimum of 1.4 give 1.286, and flank safeties 1.3 and 1.25 with a minimum of
    // 1.0 give 1.25, so s is 1.25.
    double s = Min(Min(r.safetyRoot[0], r.safetyRoot[1]) / input.minSafetyRoot,
                   Min(r.safetyPitting[0], r.safetyPitting[1]) / input.minSafetyPitting);
    for (int i = 0; i < 2; ++i) {
        if (!in.shaftSized[i]) {
            continue;
        }
        const ShaftKeyResult& shaft = in.shaft[i];
        // Both values must be positive, which keeps an unrated bore or a zero `dMin` out of the
        // division.
        if (shaft.bore > 0.0 && shaft.dMin > 0.0) {
            s = Min(s, shaft.bore / shaft.dMin);
        }
        if (shaft.hasKey != 0) {
            // The key safety is already a ratio against 1, so it is taken as it is.
            s = Min(s, shaft.safety);
        }
    }
    // The thresholds match SafetyMark with a minimum of 1. A NaN margin fails both tests and gives
    // Insufficient.
    if (s >= 1.1) {
        return Verdict::Sufficient;
    }
    return s >= 1.0 ? Verdict::Tight : Verdict::Insufficient;
}

}  // namespace

StrengthReport ComposeStrengthReport(const StrengthReportInput& in, const TextTable& texts) {
    StrengthReport report;
    // The same Figures object formats the body and the verdict text.
    Figures f;
    Lines out;
    AddLoadAndFactors(in, f, out, texts);
    AddGearTable(in, f, out, texts);
    AddShaftSection(in, f, out, texts);
    if (in.input->lubrication == 2) {
        out.Add("");
        out.Add(texts(TextId::kStrRepDryWarning));
    }
    out.Add("");
    out.Add(texts(TextId::kStrRepClosing));
    report.body = out.Joined();

    const StrengthResult& r = *in.result;
    // The verdict weighs the bores and keys too, but the verdict text quotes only the smallest
    // flank and root safeties.
    report.verdict = Judge(in);
    const TextId word = report.verdict == Verdict::Sufficient ? TextId::kStrVerdictSufficient
                        : report.verdict == Verdict::Tight    ? TextId::kStrVerdictTight
                                                              : TextId::kStrVerdictInsufficient;
    report.verdictText = Fill(texts(word), {f.F(Min(r.safetyPitting[0], r.safetyPitting[1]), 2),
                                            f.F(Min(r.safetyRoot[0], r.safetyRoot[1]), 2)});
    // The flag is read last so that the verdict text's figures count as well.
    report.showable = f.showable;
    return report;
}

std::string ComposeStrengthClipboard(const std::string& mainReport, const StrengthInputEcho& echo,
                                     const std::string& verdictText, const std::string& body,
                                     const TextTable& texts) {
    // These figures go through FormatFixed directly, not through Figures, so nothing here affects
    // `showable`.
    std::string text = texts(TextId::kStrClipTitle) + kLineEnd + kLineEnd + mainReport + kLineEnd;
    text += texts(TextId::kStrClipInput) + kLineEnd;
    text += Fill(texts(TextId::kStrClipLoad),
                 {echo.loadLabel, echo.loadValue, echo.speed,
                  FormatFixed(echo.applicationFactor, 2), echo.serviceLife}) +
            kLineEnd;
    text += Fill(texts(TextId::kStrClipGrade),
                 {FormatInteger(echo.accuracyGrade), echo.flankFinish, echo.lubrication}) +
            kLineEnd;
    // The first name comes from the text table and the second from the echoed inputs.
    const std::string names[2] = {texts(TextId::kStrNameGear1), echo.secondName};
    for (int i = 0; i < 2; ++i) {
        text += Fill(texts(TextId::kStrClipMaterial),
                     {names[i], echo.material[i], echo.pittingLimit[i], echo.rootLimit[i]}) +
                kLineEnd;
    }
    text += kLineEnd;
    // A blank line comes before the result line and another after it, then the report body.
    text += Fill(texts(TextId::kStrClipResult), {verdictText}) + kLineEnd + kLineEnd;
    text += body;
    return text;
}
