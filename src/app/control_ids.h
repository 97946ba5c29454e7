// The names of every control of the three windows: the only place where a control id is a
// number. Everything else in the program addresses a control by its name.
#pragma once

#include <vector>

#include "app/controls.h"

namespace ctl {

// Main window (0): the common controls and the four tabs.
inline constexpr int kTabs = 0;
inline constexpr int kPairCentreDistance = 1;
inline constexpr int kPairRatio = 2;
inline constexpr int kPairPressureAngle = 3;
inline constexpr int kPairBeta = 4;
inline constexpr int kPairHand = 5;
inline constexpr int kPairBetaSearch = 6;
inline constexpr int kPairTolerance = 7;
inline constexpr int kPairShiftMin = 8;
inline constexpr int kPairShiftMax = 9;
inline constexpr int kPairZMin = 10;
inline constexpr int kPairSeries2 = 11;
inline constexpr int kPairCalculate = 12;
inline constexpr int kPairList = 13;
inline constexpr int kPairX1 = 14;
inline constexpr int kPairX2Label = 15;
inline constexpr int kPairFaceWidth = 16;
inline constexpr int kPairBacklash = 17;
inline constexpr int kPairBore1 = 18;
inline constexpr int kPairBore2 = 19;
inline constexpr int kSingleModule = 20;
inline constexpr int kSingleTeeth = 21;
inline constexpr int kSingleShift = 22;
inline constexpr int kSinglePressureAngle = 23;
inline constexpr int kSingleBeta = 24;
inline constexpr int kSingleHand = 25;
inline constexpr int kSingleFaceWidth = 26;
inline constexpr int kSingleAllowance = 27;
inline constexpr int kSingleBore = 28;
inline constexpr int kSingleNoteLabel = 128;
inline constexpr int kRackModule = 29;
inline constexpr int kRackPinionTeeth = 30;
inline constexpr int kRackShift = 31;
inline constexpr int kRackPressureAngle = 32;
inline constexpr int kRackBeta = 33;
inline constexpr int kRackHand = 34;
inline constexpr int kRackFaceWidth = 35;
inline constexpr int kRackPinionBore = 36;
inline constexpr int kRackBacklash = 37;
inline constexpr int kRackTeeth = 38;
inline constexpr int kRackHeight = 39;
inline constexpr int kInternalCentreDistance = 53;
inline constexpr int kInternalRatio = 54;
inline constexpr int kInternalPressureAngle = 55;
inline constexpr int kInternalBeta = 56;
inline constexpr int kInternalHand = 57;
inline constexpr int kInternalBetaSearch = 58;
inline constexpr int kInternalTolerance = 59;
inline constexpr int kInternalShiftMin = 60;
inline constexpr int kInternalShiftMax = 61;
inline constexpr int kInternalZ1Min = 62;
inline constexpr int kInternalToothDiffMin = 63;
inline constexpr int kInternalSeries2 = 64;
inline constexpr int kInternalCalculate = 65;
inline constexpr int kInternalList = 66;
inline constexpr int kInternalX1 = 67;
inline constexpr int kInternalX2Label = 68;
inline constexpr int kInternalFaceWidth = 69;
inline constexpr int kInternalBacklash = 70;
inline constexpr int kInternalPinionBore = 71;
inline constexpr int kInternalRingRim = 72;
inline constexpr int kInternalShortenRingTip = 73;
inline constexpr int kRotate = 40;
inline constexpr int kSpeed = 41;
inline constexpr int kLineOfAction = 42;
inline constexpr int kExportChoice = 43;
inline constexpr int kExportDxf = 44;
inline constexpr int kExportStep = 45;
inline constexpr int kExportStl = 46;
inline constexpr int kStlTolerance = 47;
inline constexpr int kReport = 48;
inline constexpr int kOpen = 49;
inline constexpr int kSave = 50;
inline constexpr int kSaveAs = 51;
inline constexpr int kHelp = 52;
inline constexpr int kStrength = 74;
inline constexpr int kCanvas = 102;
inline constexpr int kHubButton = 109;

// Strength window (1).
inline constexpr int kStrengthLoadChoice = 75;
inline constexpr int kStrengthLoadValue = 76;
inline constexpr int kStrengthLoadLabel = 77;
inline constexpr int kStrengthSpeed = 78;
inline constexpr int kStrengthApplicationFactor = 79;
inline constexpr int kStrengthLife = 80;
inline constexpr int kStrengthAccuracy = 81;
inline constexpr int kStrengthFinish = 82;
inline constexpr int kStrengthLubrication = 83;
inline constexpr int kStrengthMinSH = 84;
inline constexpr int kStrengthMinSF = 85;
inline constexpr int kStrengthGear1Section = 86;
inline constexpr int kStrengthMaterial1 = 87;
inline constexpr int kStrengthSigmaHlim1 = 88;
inline constexpr int kStrengthSigmaFlim1 = 89;
inline constexpr int kStrengthE1 = 90;
inline constexpr int kStrengthNu1 = 91;
inline constexpr int kStrengthGear2Section = 92;
inline constexpr int kStrengthMaterial2 = 93;
inline constexpr int kStrengthSigmaHlim2 = 94;
inline constexpr int kStrengthSigmaFlim2 = 95;
inline constexpr int kStrengthE2 = 96;
inline constexpr int kStrengthNu2 = 97;
inline constexpr int kStrengthStatus = 98;
inline constexpr int kStrengthReport = 99;
inline constexpr int kStrengthCopyReport = 100;
inline constexpr int kStrengthClose = 101;
inline constexpr int kStrengthShaftSection = 103;
inline constexpr int kStrengthShaftMaterial = 104;
inline constexpr int kStrengthTauPermissible = 105;
inline constexpr int kStrengthShaftYield = 106;
inline constexpr int kStrengthKeyCount = 107;
inline constexpr int kStrengthKeyLength = 108;

// Hub window (2).
inline constexpr int kHubGear1Section = 110;
inline constexpr int kHubGear2Section = 111;
inline constexpr int kHubClose = 112;
inline constexpr int kHubKeyway1 = 114;
inline constexpr int kHubKeyWidth1 = 115;
inline constexpr int kHubKeyDepth1 = 116;
inline constexpr int kHubChoice1 = 117;
inline constexpr int kHubDiameter1 = 118;
inline constexpr int kHubLength1 = 119;
inline constexpr int kHubKeyway2 = 121;
inline constexpr int kHubKeyWidth2 = 122;
inline constexpr int kHubKeyDepth2 = 123;
inline constexpr int kHubChoice2 = 124;
inline constexpr int kHubDiameter2 = 125;
inline constexpr int kHubLength2 = 126;
inline constexpr int kHubNote = 127;
}  // namespace ctl

// The hub window's inputs of one gear (0 = gear 1 / pinion, 1 = gear 2).
struct HubGearControls {
    int section, keyway, keyWidth, keyDepth, hub, hubDiameter, hubLength;
};
inline constexpr HubGearControls kHubGearControls[2] = {
    {ctl::kHubGear1Section, ctl::kHubKeyway1, ctl::kHubKeyWidth1, ctl::kHubKeyDepth1,
     ctl::kHubChoice1, ctl::kHubDiameter1, ctl::kHubLength1},
    {ctl::kHubGear2Section, ctl::kHubKeyway2, ctl::kHubKeyWidth2, ctl::kHubKeyDepth2,
     ctl::kHubChoice2, ctl::kHubDiameter2, ctl::kHubLength2},
};

// One row of a window's control table: the name (as in the code, without the k), id, kind.
struct ControlName {
    const char* name;
    int id;
    int window;
    ControlKind kind;
};

// Every control of every window, window by window.
const std::vector<ControlName>& ControlNames();
