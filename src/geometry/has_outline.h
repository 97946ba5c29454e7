// Whether a gear record carries a generated outline to draw, mesh or rate.
#pragma once

#include "geometry/gear_data.h"

// A valid gear with its outline; a record that failed to generate, or was never generated,
// has none.
inline bool HasOutline(const GearData& gear) {
    return gear.valid != 0 && !gear.segments.empty();
}
