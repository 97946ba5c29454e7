// A point of a tooth's working lists in polar form about the gear axis.
#pragma once

// Radius from the gear axis and the angle from the centre line of the tooth (of an external
// gear) or of the space (of a ring) it belongs to, positive toward the flank that is generated;
// the other flank is its mirror image.
struct PolarPoint {
    double R = 0.0;      // mm
    double theta = 0.0;  // rad
};
