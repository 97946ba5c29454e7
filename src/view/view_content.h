// What the gear view shows: the view mode and the records it draws.
#pragma once

#include "geometry/gear_data.h"
#include "geometry/placement.h"
#include "geometry/view_mode.h"

// The critical root section of one gear as the strength calculation found it, in the frame of
// tooth 0: x across the tooth from its centre line, y along the tooth axis (for a ring the
// distance from the centre, negative), mm. The mark is drawn from (-x, y) to (x, y).
struct RootSectionMark {
    double x = 0.0;
    double y = 0.0;
};

// The records of the current view mode as the drawing and the fit need them; the pointers
// may be null where the mode does not use the record.
struct ViewContent {
    ViewMode mode = ViewMode::None;
    const GearData* gear1 = nullptr;   // the single gear, gear 1 of a pair, the pinion
    const GearData* second = nullptr;  // gear 2 of an external pair, the rack or the ring
    // Of the pair on show: between the centres of an external pair, from the ring centre to
    // the pinion centre of an internal one, mm.
    double centreDistance = 0.0;
    double rotationAngle = 0.0;  // of gear 1, rad
    bool lineOfAction = false;   // overlay the line of action of a pair
    // While the strength window shows a rated spur pair: its critical root sections, of gear 1
    // and of the second gear (gear 2, rack or ring).
    bool showRootSections = false;
    RootSectionMark rootSections[2];
};

// The gears of the content as the view places them.
inline GearPlacement PlaceContent(const ViewContent& content) {
    return PlaceGears(content.mode, content.gear1, content.second, content.centreDistance,
                      content.rotationAngle);
}
