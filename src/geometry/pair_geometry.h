// Mesh quantities and the line of action of a gear pair.
#pragma once

#include "geometry/contact_line.h"
#include "geometry/gear_data.h"

// Whether the teeth of a pair can mesh at the centre distance at all.
enum class MeshState {
    Meshes,            // the involutes meet on a line of action
    BelowBaseCircles,  // a <= rb1 + rb2: no line of action; the teeth jam whatever their shift
    NoContact,         // the tip circles leave no path of contact: the gears do not reach
};

// The mesh of an external pair at its operating centre distance, computed once per update and
// used by the report, the view and everything else that needs the pair's mesh. Where `state`
// is not Meshes, only a, a0, jn and epsBeta hold numbers (and alphaW, jt and jnAtA for a pair
// without contact); the rest stays 0.
struct MeshData {
    MeshState state = MeshState::Meshes;
    double a = 0.0;       // operating centre distance, mm
    double a0 = 0.0;      // reference centre distance, mm
    double alphaW = 0.0;  // transverse operating pressure angle, rad
    double jn = 0.0;      // normal backlash left by the thickness allowances, mm
    double jt = 0.0;      // circumferential backlash on the operating pitch circle, mm
    // The backlash that the centre distance really leaves with the gears' shifts and
    // allowances: negative when the teeth jam. Normal and on the operating pitch circle, mm.
    double jnAtA = 0.0;
    double jtAtA = 0.0;
    double epsAlpha = 0.0;  // transverse contact ratio
    double epsBeta = 0.0;   // overlap ratio (0 for spur gears)
    PairData line;          // line of action with gear 1 at rotation 0
};

// Transverse operating pressure angle of an external pair whose centres are a apart.
double OperatingPressureAngle(const GearData& gear1, const GearData& gear2, double a);
// The mesh of the external pair gear1 / gear2 at centre distance a.
MeshData ComputeExternalMesh(const GearData& gear1, const GearData& gear2, double a);

// The mesh of a pinion with a rack: no centre distance to type, the rack lies at r1 + x1 m.
MeshData ComputeRackMesh(const GearData& pinion, const GearData& rack);
// The mesh of a pinion running inside a ring gear whose centre lies a from the pinion's. Here a
// centre distance too large makes the teeth jam, one too small leaves them without contact
// (BelowBaseCircles when a <= rb2 - rb1).
MeshData ComputeInternalMesh(const GearData& pinion, const GearData& ring, double a);

// External pair: gear 1 at the origin, gear 2 at (a, 0); phi is the rotation of gear 1.
void LineOfActionExternal(const GearData& gear1, const GearData& gear2, double a, double phi,
                          PairData& out);
// Transverse contact ratio of an external pair at centre distance a.
double TransverseContactRatio(const GearData& gear1, const GearData& gear2, double a);
// Tip shortening coefficient k = (z1 + z2) / (2 cos beta) + sum x - a / mn, at least 0.
double TipShorteningCoefficient(int64_t z1, int64_t z2, double betaRad, double shiftSum, double a,
                                double mn);
