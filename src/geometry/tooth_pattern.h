// A whole outline from one tooth: the tooth (or a ring's space) copied around the gear axis.
#pragma once

#include <cstddef>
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

// The same for only the copies named in `copies` (ascending numbers below `count`), one after
// the other: each point is the one the whole pattern gives it, bit for bit. A copy whose
// predecessor is left out starts at the predecessor's end turned anew, which is the same point.
void PatternAroundAxis(const std::vector<ProfileSegment>& tooth, int64_t count,
                       const std::vector<std::size_t>& copies, double step, double tolerance,
                       ToothProfile& outline);
