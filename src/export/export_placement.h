// Which gears an export writes, where they stand and how far they are turned: the argument of
// every writer.
#pragma once

#include "geometry/gear_data.h"

struct ExportPlacement {
    const GearData* recA = nullptr;  // always set; stands at the origin
    double angleA = 0.0;             // rotation of recA about its centre, rad, counter-clockwise
    const GearData* recB = nullptr;  // the second gear, or none
    double xB = 0.0;                 // centre of recB (for a rack the origin of its frame), mm
    double yB = 0.0;
    double angleB = 0.0;  // rotation of recB about its centre, rad
};
