// The ranges of the typed inputs and the check that refuses what lies outside them.
#include "app/field_ranges.h"

#include <cmath>

#include "format/format.h"
#include "texts/text_table.h"

namespace {

constexpr bool kWhole = true;
constexpr bool kZeroAllowed = true;

// Lengths in mm, angles in degrees. The limits keep every derived figure finite and readable:
// a module up to 100 mm with up to 1000 teeth gives gears up to 100 m across.
constexpr FieldRange kRanges[] = {
    {ctl::kPairCentreDistance, 0.01, 100000.0},
    {ctl::kPairRatio, 0.01, 100.0},
    {ctl::kPairPressureAngle, 10.0, 35.0},
    // A helix angle is 0 (spur) or at least a hundredth of a degree, where the lead of the
    // helix stays a number that can be written down.
    {ctl::kPairBeta, 0.01, 45.0, false, kZeroAllowed},
    {ctl::kPairTolerance, 0.0, 100.0},
    {ctl::kPairShiftMin, -5.0, 5.0},
    {ctl::kPairShiftMax, -5.0, 5.0},
    {ctl::kPairZMin, 3.0, 400.0, kWhole},
    {ctl::kPairX1, -5.0, 5.0},
    {ctl::kPairFaceWidth, 0.01, 10000.0},
    {ctl::kPairBacklash, 0.0, 10.0},
    {ctl::kPairBore1, 0.0, 10000.0},
    {ctl::kPairBore2, 0.0, 10000.0},
    {ctl::kSingleModule, 0.01, 100.0},
    {ctl::kSingleTeeth, 3.0, 1000.0, kWhole},
    {ctl::kSingleShift, -5.0, 5.0},
    {ctl::kSinglePressureAngle, 10.0, 35.0},
    {ctl::kSingleBeta, 0.01, 45.0, false, kZeroAllowed},
    {ctl::kSingleFaceWidth, 0.01, 10000.0},
    {ctl::kSingleAllowance, -10.0, 10.0},
    {ctl::kSingleBore, 0.0, 10000.0},
    {ctl::kRackModule, 0.01, 100.0},
    {ctl::kRackPinionTeeth, 3.0, 1000.0, kWhole},
    {ctl::kRackShift, -5.0, 5.0},
    {ctl::kRackPressureAngle, 10.0, 35.0},
    {ctl::kRackBeta, 0.01, 45.0, false, kZeroAllowed},
    {ctl::kRackFaceWidth, 0.01, 10000.0},
    {ctl::kRackPinionBore, 0.0, 10000.0},
    {ctl::kRackBacklash, 0.0, 10.0},
    {ctl::kRackTeeth, 1.0, 2000.0, kWhole},
    {ctl::kRackHeight, 0.01, 100000.0},
    {ctl::kInternalCentreDistance, 0.01, 100000.0},
    // A ring turns slower than its pinion: the ratio lies above 1.
    {ctl::kInternalRatio, 1.001, 100.0},
    {ctl::kInternalPressureAngle, 10.0, 35.0},
    {ctl::kInternalBeta, 0.01, 45.0, false, kZeroAllowed},
    {ctl::kInternalTolerance, 0.0, 100.0},
    {ctl::kInternalShiftMin, -5.0, 5.0},
    {ctl::kInternalShiftMax, -5.0, 5.0},
    {ctl::kInternalZ1Min, 3.0, 400.0, kWhole},
    {ctl::kInternalToothDiffMin, 1.0, 1000.0, kWhole},
    {ctl::kInternalX1, -5.0, 5.0},
    {ctl::kInternalFaceWidth, 0.01, 10000.0},
    {ctl::kInternalBacklash, 0.0, 10.0},
    {ctl::kInternalPinionBore, 0.0, 10000.0},
    // A rim of 0 leaves no ring; the report says so.
    {ctl::kInternalRingRim, 0.0, 10000.0},
    // The strength window. The load field holds a power in kW or a torque in Nm; 0 there, or
    // as the speed, leaves nothing to rate and the window says so.
    {ctl::kStrengthLoadValue, 0.001, 1.0e7, false, kZeroAllowed},
    {ctl::kStrengthSpeed, 0.01, 100000.0, false, kZeroAllowed},
    // Read from the start of its text ("1.25 light shocks"); below 1 it is rated as 1.
    {ctl::kStrengthApplicationFactor, 0.0, 10.0},
    {ctl::kStrengthLife, 0.0, 1.0e6},
    // 0 or empty: the usual minimum safety factors.
    {ctl::kStrengthMinSH, 0.1, 10.0, false, kZeroAllowed},
    {ctl::kStrengthMinSF, 0.1, 10.0, false, kZeroAllowed},
    {ctl::kStrengthSigmaHlim1, 0.0, 10000.0},
    {ctl::kStrengthSigmaFlim1, 0.0, 10000.0},
    // 0 or empty: the modulus of steel.
    {ctl::kStrengthE1, 100.0, 1.0e6, false, kZeroAllowed},
    {ctl::kStrengthNu1, 0.0, 0.5},
    {ctl::kStrengthSigmaHlim2, 0.0, 10000.0},
    {ctl::kStrengthSigmaFlim2, 0.0, 10000.0},
    {ctl::kStrengthE2, 100.0, 1.0e6, false, kZeroAllowed},
    {ctl::kStrengthNu2, 0.0, 0.5},
    // 0 leaves the shaft unsized.
    {ctl::kStrengthTauPermissible, 1.0, 1000.0, false, kZeroAllowed},
    {ctl::kStrengthShaftYield, 0.0, 10000.0},
    // 0 or empty: a key over the whole length of the bore.
    {ctl::kStrengthKeyLength, 0.0, 10000.0},
    {ctl::kHubKeyWidth1, 0.0, 1000.0},
    {ctl::kHubKeyDepth1, 0.0, 1000.0},
    {ctl::kHubDiameter1, 0.0, 100000.0},
    {ctl::kHubLength1, 0.0, 10000.0},
    {ctl::kHubKeyWidth2, 0.0, 1000.0},
    {ctl::kHubKeyDepth2, 0.0, 1000.0},
    {ctl::kHubDiameter2, 0.0, 100000.0},
    {ctl::kHubLength2, 0.0, 10000.0},
};

// A field whose range holds 0 may be left empty: it then means 0, as it always has.
bool EmptyMeansZero(const FieldRange& range) {
    return range.zeroAllowed || (range.minimum <= 0.0 && range.maximum >= 0.0);
}

bool Accepts(const FieldRange& range, const std::string& text) {
    if (!StartsWithNumber(text, range.whole)) {
        // Only blanks (spaces or tabs): an empty field.
        return text.find_first_not_of(" \t") == std::string::npos && EmptyMeansZero(range);
    }
    const double value = range.whole ? static_cast<double>(ParseInteger(text)) : ParseNumber(text);
    if (!std::isfinite(value)) {
        return false;
    }
    if (range.zeroAllowed && value == 0.0) {
        return true;
    }
    return value >= range.minimum && value <= range.maximum;
}

std::string RefusalText(const FieldRange& range, const TextTable& texts) {
    const std::string low = FormatTrimmed(range.minimum, 6);
    const std::string high = FormatTrimmed(range.maximum, 6);
    if (range.whole) {
        return Fill(texts(TextId::kRefusedWhole), {low, high});
    }
    return Fill(texts(range.zeroAllowed ? TextId::kRefusedRangeOrZero : TextId::kRefusedRange),
                {low, high});
}

}  // namespace

const FieldRange* FindFieldRange(int id) {
    for (const FieldRange& range : kRanges) {
        if (range.id == id) {
            return &range;
        }
    }
    return nullptr;
}

bool CheckField(AppState& state, int id) {
    const FieldRange* range = FindFieldRange(id);
    if (range == nullptr || !state.ui.Has(id)) {
        return true;
    }
    Control& control = state.ui.Get(id);
    if (Accepts(*range, control.text)) {
        control.accepted = control.text;
        state.ui.SetRefusal(id, "");
        return true;
    }
    state.ui.SetRefusal(id, RefusalText(*range, *state.texts));
    return false;
}

bool NoneRefused(const AppState& state, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (state.ui.Has(id) && !state.ui.Get(id).refusal.empty()) {
            return false;
        }
    }
    return true;
}
