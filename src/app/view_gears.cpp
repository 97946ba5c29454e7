// The gears of the current view regenerated on copies at another point density.
#include "app/view_gears.h"

#include "geometry/external_outline.h"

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
        case ViewMode::Internal:
        case ViewMode::None:
            break;
    }
    if (source == nullptr || source->valid == 0) {
        return std::nullopt;
    }
    // The copy keeps every input, the allowance and the tip shortening; only the number of
    // points per segment changes.
    GearData copy = *source;
    GenerateExternalGear(copy, density);
    if (copy.valid == 0) {
        return std::nullopt;
    }
    return copy;
}
