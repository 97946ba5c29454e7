// Drawing one gear or a rack into the scene: filled body with its bore or rim, reference,
// base and hub circles, centre cross; the rack body with its pitch line.
#pragma once

#include "geometry/gear_data.h"
#include "view/draw_context.h"
#include "view/scene.h"

#include <string>
#include <vector>

inline constexpr Colour kGear1Colour{140, 175, 220, 255};
inline constexpr Colour kGear2Colour{235, 185, 110, 255};  // gear 2, ring gear and rack

// Draws gear g with its centre at world (x, y), turned counter-clockwise by angle (rad).
// A gear without an outline draws nothing.
void DrawGear(Scene& scene, const DrawContext& context, const GearData& g, double x, double y,
              double angle, Colour bodyColour);
// Draws the rack moved by (dx, dy) in world mm, with its pitch line.
void DrawRack(Scene& scene, const DrawContext& context, const GearData& rack, double dx, double dy,
              Colour bodyColour);
// x offset of the rack under a pinion turned by theta: it rolls with the pinion and stays in view.
double RackShift(const GearData& gear1, const GearData& rack, double theta);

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
