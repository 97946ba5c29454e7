// The toothed side of a gear solid in STEP: one face per segment of the outline between the
// end planes z = 0 and z = b, straight or slanted for spur gears and racks, twisted along the
// helix for helical gears and rings.
#pragma once

#include <cstdint>
#include <vector>

#include "export/step_entities.h"
#include "geometry/gear_data.h"

// The edges of the tooth body that the end faces are bounded by. Index s is segment s;
// bottomVertex, topVertex and sideEdge have one more entry, equal to entry 0.
struct ToothBodyEdges {
    std::vector<int64_t> bottomVertex;
    std::vector<int64_t> topVertex;
    std::vector<int64_t> sideEdge;    // from bottom to top through the first point of s
    std::vector<int64_t> bottomEdge;  // segment s at z = 0
    std::vector<int64_t> topEdge;     // segment s at z = b
    std::vector<int64_t> faces;       // the side faces, and later every face of the shell
};

// The outline as the solid uses it: points closer than a hundredth of a micrometre are one
// (the file resolves a micrometre's thousandth, and an interpolation through two equal points
// has no solution), and a segment that shrinks to a point is left out.
ToothProfile SolidProfile(const ToothProfile& segments);

// Writes the side faces of `gear` placed at (x, y) turned by a and returns their edges. The
// profile is the gear's outline cleaned by SolidProfile.
ToothBodyEdges StepToothBody(StepEntityList& list, const GearData& gear,
                             const ToothProfile& profile, double x, double y, double a);

// The number of control points the side faces of this gear take in the file: what its size
// follows.
int64_t StepToothBodyPoints(const GearData& gear);
