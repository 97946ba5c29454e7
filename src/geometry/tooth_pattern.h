// A whole outline from one tooth: the tooth (or a ring's space) copied around the gear axis.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/gear_data.h"

// Copies the segments of one tooth, laid out in the frame of tooth 0, to `count` places turned
// `step` rad apart about the axis (copy k turned by step k), into `outline`, whose storage is
// reused. Where one copy meets the next, the point is computed in the frames of both; they
// must agree within `tolerance` (mm), and the later copy takes the earlier one's point, so
// that the outline closes exactly.
void PatternAroundAxis(const std::vector<ProfileSegment>& tooth, int64_t count, double step,
                       double tolerance, ToothProfile& outline);
