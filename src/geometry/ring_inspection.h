// Inspection dimension of a finished ring gear: the dimension between two balls or pins.
#pragma once

#include "geometry/gear_data.h"

// Ball size, dimension between two balls and whether the balls reach inside the tip circle, for
// a ring whose outline was just generated. Rings get no span measurement (kSpan = Wk = 0).
void ComputeRingInspection(GearData& ring);
