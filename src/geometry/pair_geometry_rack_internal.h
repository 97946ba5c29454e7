// Line of action and contact ratio of a pinion meshing with a rack or running inside a ring gear.
#pragma once

#include "geometry/contact_line.h"
#include "geometry/gear_data.h"

// Internal pair: ring centre at the origin, pinion centre at (a, 0); phi is the rotation of the
// pinion. Sets out.fault (and zeros) when a gear has no outline or the centre distance leaves no
// line of action touching both base circles.
void LineOfActionInternal(const GearData& pinion, const GearData& ring, double a, double phi,
                          PairData& out);
// Rack pair: pinion centre at the origin, the rack below it with the pitch point C at (0, -r1);
// phi is the rotation of the pinion. Sets out.fault (and zeros) when a gear has no outline.
void LineOfActionRack(const GearData& pinion, const GearData& rack, double phi, PairData& out);
// Transverse contact ratio of a path of contact: its length A..E over the transverse base pitch
// of the pinion; 0 for a pair that could not be evaluated.
double PathContactRatio(const GearData& pinion, const PairData& pair);
