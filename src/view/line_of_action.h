// The line-of-action overlay: the line with its points T1, A to E and T2, the path of contact
// and the single-pair zone, the current contact points, the pitch circles, and the legend.
#pragma once

#include <vector>

#include "geometry/pair_geometry.h"
#include "view/draw_context.h"
#include "view/scene.h"

struct TextTable;

// What the overlay of one kind of pair draws besides the line itself.
struct LineOfActionOverlay {
    PairData line;  // for the current angle, in world mm
    struct Circle {
        double x = 0.0, y = 0.0, radius = 0.0;
    };
    std::vector<Circle> pitchCircles;  // operating pitch circles, or the pinion's pitch circle
    bool rollingLine = false;          // the rack's rolling pitch line from `from` to `to`
    Point rollingFrom;
    Point rollingTo;
    bool endLabel = true;          // "T2" at the far tangent point (not for a rack)
    bool operatingCircles = true;  // legend caption: operating circles, or circle and line
};

// Draws the overlay into the scene: the pitch circles, the line drawing and the legend.
void DrawLineOfAction(Scene& scene, const DrawContext& context, const LineOfActionOverlay& overlay,
                      const TextTable& texts);
