// The line of action of a pair as the view draws it: its points A to E, the operating pitch
// radii and the flank contacts at a rotation, the same record for all three kinds of mesh.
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

// The flank contacts of gear 1 on the path of contact A..E (posA, posE set) at rotation phi;
// omega is the phase of the line of action. The same for all three kinds of mesh.
void PlaceFlankContacts(const GearData& gear1, double phi, double omega, PairData& out);
