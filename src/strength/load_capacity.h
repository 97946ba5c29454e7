// Load capacity of a gear pair after ISO 6336 / DIN 3990, simplified: flank pressure and
// tooth root stress of both gears, their safety factors and the torque the pair can carry.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/gear_data.h"

struct TextTable;

enum class PairKind { External = 0, Internal = 1, Rack = 2 };

struct StrengthInput {
    double torque = 0.0;             // T1 on gear 1, Nm
    double speed = 0.0;              // n1 of gear 1, 1/min
    double applicationFactor = 1.0;  // KA
    double serviceLife = 0.0;        // h
    int64_t accuracyGrade = 7;       // ISO 1328; rated within 5..10
    int64_t flankFinish = 0;         // 0 hobbed / shaped, 1 ground
    int64_t lubrication = 0;         // 0 oil, 1 grease, 2 dry
    double minSafetyPitting = 1.0;   // required S_H
    double minSafetyRoot = 1.4;      // required S_F
    // Index 0 is gear 1, index 1 the second gear (gear 2, ring or rack).
    double pittingLimit[2] = {0.0, 0.0};    // sigma_H,lim, N/mm²
    double rootLimit[2] = {0.0, 0.0};       // sigma_F,lim, N/mm²
    double elasticModulus[2] = {0.0, 0.0};  // E, N/mm²
    double poissonRatio[2] = {0.0, 0.0};    // nu
    int64_t reducedLifeCurve[2] = {0, 0};   // 1: the material's reduced life curves
};

// The critical root section of one gear, measured on a generated outline.
struct RootSection {
    int64_t found = 0;
    double formFactor = 0.0;        // YF
    double stressCorrection = 0.0;  // YS
    double chord = 0.0;             // sFn, tooth thickness at the critical section, mm
    double bendingArm = 0.0;        // hFe, from the critical section to the load line, mm
    double filletRadius = 0.0;      // rho_F at the critical point, mm
    double loadAngle = 0.0;         // alpha_Fen, rad
    // The critical point in the tooth frame: x across the tooth from its centre line, y along
    // the tooth axis (toward the tip for an external gear and a rack, inward for a ring), mm.
    double criticalX = 0.0;
    double criticalY = 0.0;
};

struct StrengthResult {
    int64_t valid = 0;
    std::string message;             // why the calculation stopped
    double torque = 0.0;             // T1, Nm
    double tangentialForce = 0.0;    // Ft, N
    double pitchLineVelocity = 0.0;  // v, m/s
    double ratio = 0.0;              // u = z2 / z1 (0 for a rack)
    double speed2 = 0.0;             // n2, 1/min (0 for a rack)
    double faceWidth = 0.0;          // b, mm
    double KV = 0.0;
    double KHbeta = 0.0;
    double KHalpha = 0.0;
    double KFbeta = 0.0;
    double KFalpha = 0.0;
    double ZH = 0.0;
    double ZE = 0.0;  // sqrt(N/mm²)
    double Zeps = 0.0;
    double Zbeta = 0.0;
    double ZLVR = 0.0;
    double Yeps = 0.0;
    double Ybeta = 0.0;
    double epsAlpha = 0.0;
    double epsBeta = 0.0;
    double contactStress = 0.0;  // sigma_H, N/mm²
    double YF[2] = {0.0, 0.0};
    double YS[2] = {0.0, 0.0};
    double YX[2] = {0.0, 0.0};
    double loadCycles[2] = {0.0, 0.0};
    double ZNT[2] = {0.0, 0.0};
    double YNT[2] = {0.0, 0.0};
    double pittingStrength[2] = {0.0, 0.0};  // sigma_HG, N/mm²
    double safetyPitting[2] = {0.0, 0.0};
    double rootStress[2] = {0.0, 0.0};    // sigma_F, N/mm²
    double rootStrength[2] = {0.0, 0.0};  // sigma_FG, N/mm²
    double safetyRoot[2] = {0.0, 0.0};
    double maxTorquePitting = 0.0;  // Nm
    double maxTorqueRoot = 0.0;     // Nm
    RootSection rootSection[2];
};

// Rates gear1 with gear2 (gear 2, the ring or the rack, as kind says) at the working centre
// distance a (mm; not used for a rack) and the transverse contact ratio contactRatio. Clamps
// the accuracy grade of `input` to 5..10. Fills `result` and returns true; on failure valid
// stays 0 and message says why, in the language of `texts`.
bool CalculateStrength(const GearData& gear1, const GearData& gear2, PairKind kind, double a,
                       double contactRatio, StrengthInput& input, StrengthResult& result,
                       const TextTable& texts);

// The outline on which the root of `gear` is rated, at point density 8: the virtual spur gear
// of an external gear (kind External) or of a ring (kind Internal), or a rack of three teeth.
// Of a virtual gear only tooth 0 and the two teeth on either side of it are laid out.
GearData BuildStrengthOutline(const GearData& gear, PairKind kind);

// Finds the critical root section of an outline from BuildStrengthOutline by the tangent
// method (30 degrees, 60 for a ring) with the load at the tooth tip. False, and section.found
// 0, when the outline has none.
bool FindRootSection(const GearData& outlineGear, PairKind kind, RootSection& section);

// Life factors for N load cycles; reduced: the reduced life curves of nitrided steel and grey
// cast iron.
double LifeFactorPitting(double cycles, bool reduced);
double LifeFactorRoot(double cycles, bool reduced);
