// The gear materials of the strength calculation: endurance limits, elastic constants, the
// life curve and the yield strength of the gear body (for the hub pressure of a key).
#pragma once

#include "texts/text_table.h"

struct GearMaterial {
    TextId name;
    double pittingLimit;    // sigma_H,lim, N/mm²
    double rootLimit;       // sigma_F,lim, N/mm²
    double elasticModulus;  // E, N/mm²
    double poissonRatio;    // nu
    int reducedLifeCurve;   // 1: the reduced life curves of nitrided steel and grey iron
    double yieldStrength;   // R_e of the gear body, N/mm²; 0 for a brittle material
};

// The materials in list order; the last row stands for values typed by the user and gives
// only its life curve and yield strength.
inline constexpr GearMaterial kGearMaterials[] = {
    {TextId::kMatS355, 430.0, 200.0, 206000.0, 0.3, 0, 355.0},
    {TextId::kMatC45Normalised, 560.0, 220.0, 206000.0, 0.3, 0, 340.0},
    {TextId::kMatC45Tempered, 650.0, 260.0, 206000.0, 0.3, 0, 490.0},
    {TextId::kMat42CrMo4Tempered, 750.0, 300.0, 206000.0, 0.3, 0, 750.0},
    {TextId::kMatC45Hardened, 1100.0, 340.0, 206000.0, 0.3, 0, 490.0},
    {TextId::kMat42CrMo4Hardened, 1150.0, 350.0, 206000.0, 0.3, 0, 750.0},
    {TextId::kMat42CrMo4Nitrided, 1100.0, 380.0, 206000.0, 0.3, 1, 750.0},
    {TextId::kMat16MnCr5, 1500.0, 450.0, 206000.0, 0.3, 0, 590.0},
    {TextId::kMat18CrNiMo76, 1500.0, 500.0, 206000.0, 0.3, 0, 785.0},
    {TextId::kMatGjs600, 560.0, 220.0, 170000.0, 0.3, 0, 370.0},
    {TextId::kMatGjl250, 360.0, 100.0, 120000.0, 0.26, 1, 0.0},
    {TextId::kMatCuSn12, 320.0, 120.0, 95000.0, 0.35, 0, 150.0},
    {TextId::kMatCustom, 0.0, 0.0, 206000.0, 0.3, 0, 355.0},
};
inline constexpr int kGearMaterialCount = 13;
inline constexpr int kCustomGearMaterial = 12;
// The material both lists start with: 42CrMo4 quenched and tempered.
inline constexpr int kDefaultGearMaterial = 3;
