// Drawing the design of the current view mode as a scene.
#pragma once

#include <cstdint>

#include "view/scene.h"
#include "view/view_content.h"
#include "view/view_transform.h"

struct TextTable;

// The scene of `content` seen through `view` on a canvas of width x height logical px.
Scene BuildScene(const ViewContent& content, const ViewTransform& view, double width, double height,
                 const TextTable& texts);
// Angle of gear 2 of a pair at gear 1 angle theta: half a turn and half a pitch, so that a
// space of gear 2 faces tooth 0 of gear 1 at theta = 0, then rolling with the ratio z1/z2.
double PairGear2Angle(int64_t z1, int64_t z2, double theta);
