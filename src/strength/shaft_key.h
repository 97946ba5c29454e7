// Preliminary sizing of the shaft under a gear and of its parallel-key connection: the shaft
// materials, the DIN 748 shaft diameters and the bearing pressure of the key in the hub.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/gear_data.h"
#include "texts/text_table.h"

struct ShaftMaterial {
    TextId name;
    double tauPerm;        // permissible torsional stress for the preliminary sizing, N/mm²
    double yieldStrength;  // R_e of the shaft, N/mm²
};

// The shaft materials in list order; the last row stands for values typed by the user.
inline constexpr ShaftMaterial kShaftMaterials[] = {
    {TextId::kShaftS235, 25.0, 235.0},      {TextId::kShaftS355, 30.0, 355.0},
    {TextId::kShaftC45, 40.0, 490.0},       {TextId::kShaft42CrMo4, 55.0, 750.0},
    {TextId::kShaft34CrNiMo6, 65.0, 900.0}, {TextId::kShaftCustom, 40.0, 490.0},
};
inline constexpr int kShaftMaterialCount = 6;
inline constexpr int kCustomShaftMaterial = 5;

struct ShaftKeyResult {
    int64_t valid = 0;               // 1 when the shaft was sized
    double torque = 0.0;             // on this gear's shaft, Nm
    double dMin = 0.0;               // shaft diameter needed for torsion, mm
    double dStandard = 0.0;          // dMin rounded up to the DIN 748 series, mm
    double bore = 0.0;               // mm
    int64_t hasKey = 0;              // 1 when the gear has a keyway and the key was rated
    double bearingHeight = 0.0;      // k, mm
    double keyLength = 0.0;          // mm
    double bearingLength = 0.0;      // key length less the key width, mm
    int64_t keys = 0;                // 1 or 2
    double pressure = 0.0;           // bearing pressure p, N/mm²
    double pressurePerm = 0.0;       // N/mm²
    double safety = 0.0;             // p perm / p
    double requiredKeyLength = 0.0;  // for a safety of 1 with the chosen keys, mm
    double hubTotalLength = 0.0;     // length of the bore, mm
    std::string message;             // the advice, or why nothing was rated
};

// The first DIN 748 diameter that is not smaller than d; above 250 mm, d rounded up to the
// next whole millimetre.
double StandardShaftDiameter(double d);

// Sizes the shaft of `gear` for the torque T (Nm) with the application factor KA and rates its
// keys. hubLimit is the permissible pressure of the gear body (N/mm²); keyLength 0 means a key
// over the whole length of the bore.
ShaftKeyResult CheckShaftAndKey(const GearData& gear, double T, double KA, double tauPerm,
                                double shaftYield, double hubLimit, int64_t keys, double keyLength,
                                const TextTable& texts);
