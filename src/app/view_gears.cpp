// The gears of the current view regenerated on copies at another point density.
#include "app/view_gears.h"

#include "app/refresh_view.h"
#include "geometry/regenerate.h"

std::optional<GearData> ViewGearAtDensity(const AppState& state, int which, int density) {
    if (density < 1 || density > 16) {
        return std::nullopt;
    }
    const ViewContent content = CurrentViewContent(state);
    const GearData* source = which == 1 ? content.gear1 : which == 2 ? content.second : nullptr;
    if (content.mode == ViewMode::None || source == nullptr || source->valid == 0) {
        return std::nullopt;
    }
    // The copy keeps every input, the allowance, the tip shortening or raise; only the number
    // of points per segment changes.
    GearData copy = Regenerate(*source, density);
    if (copy.valid == 0) {
        return std::nullopt;
    }
    return copy;
}
