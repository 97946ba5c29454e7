// Mesh quantities and the line of action of a gear pair.
#pragma once

#include "geometry/gear_data.h"

// Why the mesh of a pair could not be evaluated; the reports turn anything but kNone into a
// verdict. A PairData with a fault holds zeros and no contacts.
enum class MeshFault {
    kNone = 0,
    kGearData,        // a gear has no outline or no usable dimensions
    kCentreDistance,  // no line of action touches both base circles at this centre distance
};

struct PairData {
    Point t1;                 // tangent point T1 on the base circle of gear 1, mm
    Point direction;          // unit vector from T1 toward the mating gear
    double lengthT1T2 = 0.0;  // mm
    double posA = 0.0;        // start of contact, from T1 along the line, mm
    double posB = 0.0;
    double posC = 0.0;  // pitch point
    double posD = 0.0;
    double posE = 0.0;  // end of contact
    double rw1 = 0.0;   // operating pitch radii, mm
    double rw2 = 0.0;
    double alphaW = 0.0;  // transverse operating pressure angle, rad
    int contactCount = 0;
    double contacts[4] = {0.0, 0.0, 0.0, 0.0};
    MeshFault fault = MeshFault::kNone;
};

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

// The flank contacts of gear 1 on the path of contact A..E (posA, posE set) at rotation phi;
// omega is the phase of the line of action. The same for all three kinds of mesh.
void PlaceFlankContacts(const GearData& gear1, double phi, double omega, PairData& out);

// External pair: gear 1 at the origin, gear 2 at (a, 0); phi is the rotation of gear 1.
void LineOfActionExternal(const GearData& gear1, const GearData& gear2, double a, double phi,
                          PairData& out);
// Transverse contact ratio of an external pair at centre distance a.
double TransverseContactRatio(const GearData& gear1, const GearData& gear2, double a);
// Tip shortening coefficient k = (z1 + z2) / (2 cos beta) + sum x - a / mn, at least 0.
double TipShorteningCoefficient(int64_t z1, int64_t z2, double betaRad, double shiftSum, double a,
                                double mn);
