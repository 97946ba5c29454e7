// The gears of the current view, regenerated on copies at another point density: what a
// script driving a CAM program, or an outside check of the outline, reads.
#pragma once

#include <optional>

#include "app/app_state.h"

// Gear `which` of the current view (1: the single gear, gear 1 or the pinion; 2: gear 2 of
// a pair, the rack or the ring) regenerated on a copy at density `density` (1 to 16), in its own
// frame; nothing when the view has no such gear.
std::optional<GearData> ViewGearAtDensity(const AppState& state, int which, int density);
