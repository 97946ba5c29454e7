// Drawing one gear or a rack into the scene: filled body with its bore or rim, reference,
// base and hub circles, centre cross; the rack body with its pitch line.
#pragma once

#include "geometry/frame.h"
#include "geometry/gear_data.h"
#include "view/draw_context.h"
#include "view/scene.h"

#include <string>
#include <vector>

inline constexpr Colour kGear1Colour{140, 175, 220, 255};
inline constexpr Colour kGear2Colour{235, 185, 110, 255};  // gear 2, ring gear and rack

// Draws gear g placed with `frame` (its axis at the frame's origin, turned with it). A gear
// without an outline draws nothing.
void DrawGear(Scene& scene, const DrawContext& context, const GearData& g, const Frame2D& frame,
              Colour bodyColour);
// Draws the rack placed with `frame` (the left end of its pitch line at the frame's origin),
// with its pitch line.
void DrawRack(Scene& scene, const DrawContext& context, const GearData& rack, const Frame2D& frame,
              Colour bodyColour);

// How a line is stroked: colour, width in px and the dash pattern (empty: solid).
struct StrokeStyle {
    Colour colour;
    double width = 1.0;
    std::vector<double> dashes;
};
// Adds the sub-paths, already on screen and clipped, as one stroked path.
void AddStroke(Scene& scene, std::vector<SubPath> subPaths, const StrokeStyle& style);
// Strokes the circle of `radius` mm about world (cx, cy), clipped.
void DrawCircle(Scene& scene, const DrawContext& context, double cx, double cy, double radius,
                const StrokeStyle& style);
// Adds a line of text with its top-left corner at (x, y) px.
void AddText(Scene& scene, double x, double y, double pixelSize, Colour colour, std::string text);
