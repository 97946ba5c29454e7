// Regenerating a gear record at another point density.
#include "geometry/regenerate.h"

#include "base/units.h"
#include "geometry/external_outline.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"

// Copying first keeps every input field, and each generator then rebuilds the outline from values
// stored in the record.
GearData Regenerate(const GearData& gear, int density) {
    GearData copy = gear;
    if (gear.isRack != 0) {
        // The record holds angles in radians, but the rack and ring generators take degrees, hence
        // the conversions.
        GenerateRack(copy, gear.mn, Degrees(gear.alphaN), Degrees(gear.beta), gear.hand, gear.z,
                     gear.rackHeight, gear.b, gear.As, density);
    } else if (gear.isInternal != 0) {
        GenerateRingGear(copy, gear.mn, gear.z, gear.x, Degrees(gear.alphaN), gear.b, gear.rim,
                         gear.As, Degrees(gear.beta), gear.hand, density, gear.raLimit);
    } else {
        // The external generator reads its inputs from the copy itself.
        GenerateExternalGear(copy, density);
    }
    return copy;
}
