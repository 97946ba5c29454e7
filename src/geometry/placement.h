// Where the gears on show stand and how far they are turned, for every view mode and angle of
// gear 1: the one placement that the drawing, the fit, the root-section marks and every export
// share, so that a file holds the gears exactly as the view shows them.
#pragma once

#include <cstdint>

#include "geometry/frame.h"
#include "geometry/gear_data.h"
#include "geometry/view_mode.h"

// What kind of body a placed record is; the view mode says it, not the record.
enum class PlacedKind { External, Rack, Ring };

// One gear on show and the frame its outline is placed with; `gear` is null when none.
struct PlacedGear {
    const GearData* gear = nullptr;
    PlacedKind kind = PlacedKind::External;
    Frame2D frame;
};

// The gears of a view mode. `gear1` is the single gear, gear 1 of a pair or the pinion; its
// axis stays at the origin except inside a ring. `second` is gear 2 (axis at (a, 0)), the
// rack (its frame's origin is the left end of its pitch line, r1 + x1 mn below the pinion
// axis; the rack is not turned) or the ring (axis at the origin, the pinion's at (a, 0)).
struct GearPlacement {
    PlacedGear gear1;
    PlacedGear second;
};

// The placement of the gears of `mode` with gear 1 turned by theta (rad). `second` is gear 2,
// the rack or the ring as the mode needs (it may be null for None and Single), and
// `centreDistance` is that of the pair on show: of an external pair, or from the ring centre
// to the pinion centre. None places nothing.
GearPlacement PlaceGears(ViewMode mode, const GearData* gear1, const GearData* second,
                         double centreDistance, double theta);

// The frame of tooth 0 of a placed gear, in which the tooth stands on the local +x axis from
// the gear's axis (external gear and ring; a ring's tooth 0 lies half a pitch behind its space
// 0) or on the local +y axis from the rack's pitch line.
Frame2D ToothZeroFrame(const PlacedGear& placed);

// Angle of gear 2 of a pair at gear 1 angle theta: half a turn and half a pitch, so that a
// space of gear 2 faces tooth 0 of gear 1 at theta = 0, then rolling with the ratio z1/z2.
double PairGear2Angle(int64_t z1, int64_t z2, double theta);

// x offset of the rack under a pinion turned by theta: it rolls with the pinion and stays in view.
double RackShift(const GearData& gear1, const GearData& rack, double theta);
