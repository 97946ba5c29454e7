// A gear generated again at another point density: what a finer drawing, a mesh or a check
// needs from a gear that is already set up.
#pragma once

#include "geometry/gear_data.h"

// A copy of `gear` generated again with `density` (at least 1) times the points per segment
// of density 1: an external gear, a ring or a rack, as the record says. The copy keeps every
// input, the allowance, the tip shortening or raise, the hub and keyway; valid == 0 when it
// cannot be made.
GearData Regenerate(const GearData& gear, int density);
