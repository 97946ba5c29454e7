// The project field table: every stored control with its group and key, in file order.
#include "app/field_table.h"

#include "app/control_ids.h"

namespace {

// One row of the project table: the group and key the file stores the control under, the control
// id, and whether the control's text or its state value is stored. Plain pointers and an int keep
// the whole array constexpr.
struct Entry {
    const char* group;
    const char* key;
    int control;
    FieldKind kind;
};

// One-letter aliases keep each row of kEntries on one line: T stores the typed text of a field, S
// the state value of a dropdown, check box or slider.
constexpr FieldKind T = FieldKind::Text;
constexpr FieldKind S = FieldKind::State;

// The rows are written and read in this order, group by group. A key such as "drukhoek" or "beta"
// recurs in several groups, so a field is named by its group and key together. The profile-shift
// fields kPairX1 and kInternalX1 have no row here; the export choice and the STL tolerance do, so
// they are kept with the project as well.
constexpr Entry kEntries[] = {
    {"Paar", "hartafstand", ctl::kPairCentreDistance, T},
    {"Paar", "verhouding", ctl::kPairRatio, T},
    {"Paar", "drukhoek", ctl::kPairPressureAngle, T},
    {"Paar", "beta", ctl::kPairBeta, T},
    {"Paar", "spoed", ctl::kPairHand, S},
    {"Paar", "beta_zoeken", ctl::kPairBetaSearch, S},
    {"Paar", "tolerantie", ctl::kPairTolerance, T},
    {"Paar", "sx_min", ctl::kPairShiftMin, T},
    {"Paar", "sx_max", ctl::kPairShiftMax, T},
    {"Paar", "z_min", ctl::kPairZMin, T},
    {"Paar", "reeks2", ctl::kPairSeries2, S},
    {"Paar", "breedte", ctl::kPairFaceWidth, T},
    {"Paar", "flankspeling", ctl::kPairBacklash, T},
    {"Paar", "boring1", ctl::kPairBore1, T},
    {"Paar", "boring2", ctl::kPairBore2, T},
    {"Enkel", "modul", ctl::kSingleModule, T},
    {"Enkel", "tanden", ctl::kSingleTeeth, T},
    {"Enkel", "x", ctl::kSingleShift, T},
    {"Enkel", "drukhoek", ctl::kSinglePressureAngle, T},
    {"Enkel", "beta", ctl::kSingleBeta, T},
    {"Enkel", "spoed", ctl::kSingleHand, S},
    {"Enkel", "breedte", ctl::kSingleFaceWidth, T},
    {"Enkel", "afmaat", ctl::kSingleAllowance, T},
    {"Enkel", "boring", ctl::kSingleBore, T},
    {"Heugel", "modul", ctl::kRackModule, T},
    {"Heugel", "tanden_rondsel", ctl::kRackPinionTeeth, T},
    {"Heugel", "x", ctl::kRackShift, T},
    {"Heugel", "drukhoek", ctl::kRackPressureAngle, T},
    {"Heugel", "beta", ctl::kRackBeta, T},
    {"Heugel", "spoed", ctl::kRackHand, S},
    {"Heugel", "breedte", ctl::kRackFaceWidth, T},
    {"Heugel", "boring", ctl::kRackPinionBore, T},
    {"Heugel", "flankspeling", ctl::kRackBacklash, T},
    {"Heugel", "tanden_heugel", ctl::kRackTeeth, T},
    {"Heugel", "hoogte", ctl::kRackHeight, T},
    {"Binnen", "hartafstand", ctl::kInternalCentreDistance, T},
    {"Binnen", "verhouding", ctl::kInternalRatio, T},
    {"Binnen", "drukhoek", ctl::kInternalPressureAngle, T},
    {"Binnen", "beta", ctl::kInternalBeta, T},
    {"Binnen", "spoed", ctl::kInternalHand, S},
    {"Binnen", "beta_zoeken", ctl::kInternalBetaSearch, S},
    {"Binnen", "tolerantie", ctl::kInternalTolerance, T},
    {"Binnen", "dx_min", ctl::kInternalShiftMin, T},
    {"Binnen", "dx_max", ctl::kInternalShiftMax, T},
    {"Binnen", "z_min", ctl::kInternalZ1Min, T},
    {"Binnen", "tandverschil_min", ctl::kInternalToothDiffMin, T},
    {"Binnen", "reeks2", ctl::kInternalSeries2, S},
    {"Binnen", "breedte", ctl::kInternalFaceWidth, T},
    {"Binnen", "flankspeling", ctl::kInternalBacklash, T},
    {"Binnen", "boring_rondsel", ctl::kInternalPinionBore, T},
    {"Binnen", "randdikte", ctl::kInternalRingRim, T},
    {"Binnen", "kop_inkorten", ctl::kInternalShortenRingTip, S},
    {"Sterkte", "belasting", ctl::kStrengthLoadChoice, S},
    {"Sterkte", "waarde", ctl::kStrengthLoadValue, T},
    {"Sterkte", "toerental", ctl::kStrengthSpeed, T},
    {"Sterkte", "KA", ctl::kStrengthApplicationFactor, T},
    {"Sterkte", "levensduur", ctl::kStrengthLife, T},
    {"Sterkte", "klasse", ctl::kStrengthAccuracy, S},
    {"Sterkte", "afwerking", ctl::kStrengthFinish, S},
    {"Sterkte", "smering", ctl::kStrengthLubrication, S},
    {"Sterkte", "SH_min", ctl::kStrengthMinSH, T},
    {"Sterkte", "SF_min", ctl::kStrengthMinSF, T},
    {"Sterkte", "materiaal1", ctl::kStrengthMaterial1, S},
    {"Sterkte", "sigHlim1", ctl::kStrengthSigmaHlim1, T},
    {"Sterkte", "sigFlim1", ctl::kStrengthSigmaFlim1, T},
    {"Sterkte", "E1", ctl::kStrengthE1, T},
    {"Sterkte", "nu1", ctl::kStrengthNu1, T},
    {"Sterkte", "materiaal2", ctl::kStrengthMaterial2, S},
    {"Sterkte", "sigHlim2", ctl::kStrengthSigmaHlim2, T},
    {"Sterkte", "sigFlim2", ctl::kStrengthSigmaFlim2, T},
    {"Sterkte", "E2", ctl::kStrengthE2, T},
    {"Sterkte", "nu2", ctl::kStrengthNu2, T},
    {"Sterkte", "asmateriaal", ctl::kStrengthShaftMaterial, S},
    {"Sterkte", "tau_toel", ctl::kStrengthTauPermissible, T},
    {"Sterkte", "Re_as", ctl::kStrengthShaftYield, T},
    {"Sterkte", "spieen", ctl::kStrengthKeyCount, S},
    {"Sterkte", "spielengte", ctl::kStrengthKeyLength, T},
    {"Naaf", "spiebaan1", ctl::kHubKeyway1, S},
    {"Naaf", "spie_b1", ctl::kHubKeyWidth1, T},
    {"Naaf", "spie_t1", ctl::kHubKeyDepth1, T},
    {"Naaf", "naaf1", ctl::kHubChoice1, S},
    {"Naaf", "naaf_D1", ctl::kHubDiameter1, T},
    {"Naaf", "naaf_L1", ctl::kHubLength1, T},
    {"Naaf", "spiebaan2", ctl::kHubKeyway2, S},
    {"Naaf", "spie_b2", ctl::kHubKeyWidth2, T},
    {"Naaf", "spie_t2", ctl::kHubKeyDepth2, T},
    {"Naaf", "naaf2", ctl::kHubChoice2, S},
    {"Naaf", "naaf_D2", ctl::kHubDiameter2, T},
    {"Naaf", "naaf_L2", ctl::kHubLength2, T},
    {"Weergave", "snelheid", ctl::kSpeed, S},
    {"Weergave", "ingrijpingslijn", ctl::kLineOfAction, S},
    {"Weergave", "export", ctl::kExportChoice, S},
    {"Weergave", "stl_tolerantie", ctl::kStlTolerance, T},
};

}  // namespace

// Copies each entry into a ProjectField, turning the group and key into std::string, and records
// its control in projectControls. The set is only added to: ids already in it stay, and a control
// listed in two rows ends up in the set once.
std::vector<ProjectField> BuildFieldTable(std::set<int>& projectControls) {
    std::vector<ProjectField> table;
    // Only the entries go into the table; the two extra ids below go into the set alone, so the
    // table ends with exactly std::size(kEntries) rows.
    table.reserve(std::size(kEntries));
    for (const Entry& e : kEntries) {
        table.push_back({e.group, e.key, e.control, e.kind});
        projectControls.insert(e.control);
    }
    // The profile-shift fields are stored with the applied rows, not as table keys, but a
    // change to them is a change to the project all the same.
    projectControls.insert(ctl::kPairX1);
    projectControls.insert(ctl::kInternalX1);
    // The table is built from the constant entries alone, so every call returns the same rows.
    return table;
}
