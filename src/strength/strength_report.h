// The text of the strength window: the report of a rated pair with its shaft and key section,
// the verdict, and the longer text that "Copy report" puts on the clipboard.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/gear_data.h"
#include "strength/load_capacity.h"
#include "strength/shaft_key.h"

struct TextTable;

// What the report of one rated pair is made from.
struct StrengthReportInput {
    const StrengthResult* result = nullptr;
    const StrengthInput* input = nullptr;  // as rated (the accuracy grade clamped)
    double speed = 0.0;                    // n1 as typed, 1/min
    double applicationFactor = 1.0;        // KA as rated
    PairKind kind = PairKind::External;
    std::string secondName;  // "gear 2", "rack" or "ring" in the language of the build
    // The gears whose shafts were checked (their key sizes are shown); shaft[1] counts only
    // when shaftSized[1] is set, which is for an external pair.
    const GearData* gears[2] = {nullptr, nullptr};
    ShaftKeyResult shaft[2];
    bool shaftSized[2] = {true, false};
};

enum class Verdict { Sufficient, Tight, Insufficient };

struct StrengthReport {
    // False when a figure of the report would not be a finite number of at most twelve
    // integer digits; nothing else then counts.
    bool showable = false;
    std::string body;  // lines joined by CR LF, no line end after the last
    Verdict verdict = Verdict::Insufficient;
    std::string verdictText;
};

StrengthReport ComposeStrengthReport(const StrengthReportInput& in, const TextTable& texts);

// The inputs as typed, for the clipboard text.
struct StrengthInputEcho {
    std::string loadLabel;  // "Power P [kW]" or "Torque T1 [Nm]"
    std::string loadValue;
    std::string speed;
    double applicationFactor = 1.0;
    std::string serviceLife;
    int64_t accuracyGrade = 7;
    std::string flankFinish;  // the chosen items
    std::string lubrication;
    std::string material[2];  // the chosen material names
    std::string pittingLimit[2];
    std::string rootLimit[2];
    std::string secondName;
};

// Title, the main report, the inputs, the verdict and the strength report, as one text.
std::string ComposeStrengthClipboard(const std::string& mainReport, const StrengthInputEcho& echo,
                                     const std::string& verdictText, const std::string& body,
                                     const TextTable& texts);
