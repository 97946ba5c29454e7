// The scene of the gear view: background, the gears of the current view mode, hint or
// status line.
#include "view/scene_builder.h"

#include <cmath>

#include "format/format.h"
#include "geometry/has_outline.h"
#include "geometry/pair_geometry_rack_internal.h"
#include "geometry/placement.h"
#include "texts/text_table.h"
#include "view/draw_context.h"
#include "view/draw_gear.h"
#include "view/line_of_action.h"
#include "view/root_section_marks.h"

namespace {

constexpr Colour kHintColour{120, 120, 130, 255};
constexpr Colour kStatusColour{90, 90, 100, 255};

// The overlay only where the mesh could be evaluated: a path of contact of finite length.
void DrawOverlay(Scene& scene, const DrawContext& context, const LineOfActionOverlay& overlay,
                 const TextTable& texts) {
    const PairData& line = overlay.line;
    if (line.fault != MeshFault::kNone || !std::isfinite(line.posA) || !std::isfinite(line.posE) ||
        !std::isfinite(line.lengthT1T2) || !(line.posE > line.posA)) {
        return;
    }
    DrawLineOfAction(scene, context, overlay, texts);
}

// A placed gear, or the rack, in its colour.
void DrawPlaced(Scene& scene, const DrawContext& context, const PlacedGear& placed, Colour colour) {
    if (placed.gear == nullptr) {
        return;
    }
    if (placed.kind == PlacedKind::Rack) {
        DrawRack(scene, context, *placed.gear, placed.frame, colour);
    } else {
        DrawGear(scene, context, *placed.gear, placed.frame, colour);
    }
}

// The line of action of the pair on show, with the pitch circles (or the rack's rolling pitch
// line) where the placement puts the gears.
void DrawLineOfActionOf(Scene& scene, const DrawContext& context, const ViewContent& content,
                        const GearPlacement& placed, const TextTable& texts) {
    const GearData& g1 = *placed.gear1.gear;
    const GearData& mate = *placed.second.gear;
    if (!HasOutline(g1) || !HasOutline(mate)) {
        return;
    }
    const double theta = content.rotationAngle;
    const Point axis1 = placed.gear1.frame.origin;
    const Point axis2 = placed.second.frame.origin;
    LineOfActionOverlay overlay;
    switch (content.mode) {
        case ViewMode::Pair:
            // Below the sum of the base radii there is no line of action to draw.
            if (!(content.centreDistance > g1.rb + mate.rb)) {
                return;
            }
            LineOfActionExternal(g1, mate, content.centreDistance, theta, overlay.line);
            overlay.pitchCircles = {{axis1.x, axis1.y, overlay.line.rw1},
                                    {axis2.x, axis2.y, overlay.line.rw2}};
            break;
        case ViewMode::Rack:
            LineOfActionRack(g1, mate, theta, overlay.line);
            overlay.pitchCircles = {{axis1.x, axis1.y, g1.r}};
            overlay.rollingLine = true;
            overlay.rollingFrom = {axis2.x, -g1.r};
            overlay.rollingTo = {axis2.x + mate.rackLength, -g1.r};
            overlay.endLabel = false;
            overlay.operatingCircles = false;
            break;
        case ViewMode::Internal:
            LineOfActionInternal(g1, mate, content.centreDistance, theta, overlay.line);
            overlay.pitchCircles = {{axis1.x, axis1.y, overlay.line.rw1},
                                    {axis2.x, axis2.y, overlay.line.rw2}};
            break;
        case ViewMode::Single:
        case ViewMode::None:
            return;
    }
    DrawOverlay(scene, context, overlay, texts);
}

}  // namespace

Scene BuildScene(const ViewContent& content, const ViewTransform& view, double width, double height,
                 const TextTable& texts) {
    Scene scene;
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) {
        return scene;  // nothing can be drawn on a canvas without area
    }
    scene.width = width;
    scene.height = height;
    scene.background = {250, 250, 252, 255};
    const DrawContext context = MakeDrawContext(view, width, height);
    if (content.mode == ViewMode::None || content.gear1 == nullptr) {
        AddText(scene, 20.0, 20.0, 16.0, kHintColour, texts(TextId::kViewHint));
        return scene;
    }
    const GearPlacement placed = PlaceContent(content);
    // A ring is drawn before its pinion, so that the pinion inside it stays on top.
    if (content.mode == ViewMode::Internal) {
        DrawPlaced(scene, context, placed.second, kGear2Colour);
        DrawPlaced(scene, context, placed.gear1, kGear1Colour);
    } else {
        DrawPlaced(scene, context, placed.gear1, kGear1Colour);
        DrawPlaced(scene, context, placed.second, kGear2Colour);
    }
    if (content.lineOfAction && placed.second.gear != nullptr) {
        DrawLineOfActionOf(scene, context, content, placed, texts);
    }
    DrawRootSectionMarks(scene, context, content);

    AddText(scene, 10.0, height - 24.0, 13.0, kStatusColour,
            Fill(texts(TextId::kViewStatus), {FormatFixed(view.zoom, 2)}));
    return scene;
}
