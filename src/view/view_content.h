// What the gear view shows: the view mode and the records it draws.
#pragma once

#include "geometry/gear_data.h"

enum class ViewMode { None = 0, Pair = 1, Single = 2, Rack = 3, Internal = 4 };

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
    const GearData* gear1 = nullptr;  // the single gear, gear 1 of a pair, the pinion
    const GearData* gear2 = nullptr;  // gear 2 of an external pair
    const GearData* rack = nullptr;
    const GearData* ring = nullptr;
    double centreDistance = 0.0;          // of an external pair, mm
    double internalCentreDistance = 0.0;  // ring centre to pinion centre, mm
    double rotationAngle = 0.0;           // of gear 1, rad
    bool lineOfAction = false;            // overlay the line of action of a pair
    // While the strength window shows a rated spur pair: its critical root sections, of gear 1
    // and of the second gear (gear 2, rack or ring).
    bool showRootSections = false;
    RootSectionMark rootSections[2];
};
