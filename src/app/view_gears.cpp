// The gears of the current view regenerated on copies at another point density.
#include "app/view_gears.h"

#include "base/units.h"
#include "geometry/external_outline.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"

std::optional<GearData> ViewGearAtDensity(const AppState& state, int which, int density) {
    if (density < 1 || density > 16) {
        return std::nullopt;
    }
    const GearData* source = nullptr;
    switch (state.viewMode) {
        case ViewMode::Single:
            source = which == 1 ? &state.gear1 : nullptr;
            break;
        case ViewMode::Pair:
            source = which == 1 ? &state.gear1 : which == 2 ? &state.gear2 : nullptr;
            break;
        case ViewMode::Rack:
            source = which == 1 ? &state.gear1 : which == 2 ? &state.rack : nullptr;
            break;
        case ViewMode::Internal:
            source = which == 1 ? &state.gear1 : which == 2 ? &state.ring : nullptr;
            break;
        case ViewMode::None:
            break;
    }
    if (source == nullptr || source->valid == 0) {
        return std::nullopt;
    }
    // The copy keeps every input, the allowance, the tip shortening or raise; only the number
    // of points per segment changes.
    GearData copy = *source;
    if (copy.isRack != 0) {
        GenerateRack(copy, copy.mn, Degrees(copy.alphaN), Degrees(copy.beta), copy.hand, copy.z,
                     copy.rackHeight, copy.b, copy.As, density);
    } else if (copy.isInternal != 0) {
        GenerateRingGear(copy, copy.mn, copy.z, copy.x, Degrees(copy.alphaN), copy.b, copy.rim,
                         copy.As, Degrees(copy.beta), copy.hand, density, copy.raLimit);
    } else {
        GenerateExternalGear(copy, density);
    }
    if (copy.valid == 0) {
        return std::nullopt;
    }
    return copy;
}
