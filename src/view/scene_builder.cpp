// The scene of the gear view: background, the gears of the current view mode, hint or
// status line.
#include "view/scene_builder.h"

#include <cmath>

#include "base/units.h"
#include "format/format.h"
#include "geometry/pair_geometry_rack_internal.h"
#include "texts/text_table.h"
#include "view/draw_context.h"
#include "view/draw_gear.h"
#include "view/line_of_action.h"
#include "view/root_section_marks.h"

namespace {

constexpr Colour kHintColour{120, 120, 130, 255};
constexpr Colour kStatusColour{90, 90, 100, 255};

bool HasOutline(const GearData& gear) {
    return gear.valid != 0 && !gear.segments.empty();
}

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

}  // namespace

double PairGear2Angle(int64_t z1, int64_t z2, double theta) {
    if (z2 <= 0) {
        return kPi;
    }
    const double zRatio = static_cast<double>(z1) / static_cast<double>(z2);
    return kPi + kPi / static_cast<double>(z2) - theta * zRatio;
}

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
    const double theta = content.rotationAngle;

    switch (content.mode) {
        case ViewMode::None:
            AddText(scene, 20.0, 20.0, 16.0, kHintColour, texts(TextId::kViewHint));
            return scene;
        case ViewMode::Pair: {
            const GearData& g1 = *content.gear1;
            const GearData& g2 = *content.gear2;
            DrawGear(scene, context, g1, 0.0, 0.0, theta, kGear1Colour);
            DrawGear(scene, context, g2, content.centreDistance, 0.0,
                     PairGear2Angle(g1.z, g2.z, theta), kGear2Colour);
            // Below the sum of the base radii there is no line of action to draw.
            if (content.lineOfAction && HasOutline(g1) && HasOutline(g2) &&
                content.centreDistance > g1.rb + g2.rb) {
                LineOfActionOverlay overlay;
                LineOfActionExternal(g1, g2, content.centreDistance, theta, overlay.line);
                overlay.pitchCircles = {{0.0, 0.0, overlay.line.rw1},
                                        {content.centreDistance, 0.0, overlay.line.rw2}};
                DrawOverlay(scene, context, overlay, texts);
            }
            break;
        }
        case ViewMode::Single:
            DrawGear(scene, context, *content.gear1, 0.0, 0.0, theta, kGear1Colour);
            break;
        case ViewMode::Rack: {
            // The rack lies below the pinion, its pitch line at r1 + x1 m from the axis.
            const GearData& g1 = *content.gear1;
            const double s = RackShift(g1, *content.rack, theta);
            const double y0 = -(g1.r + g1.x * g1.mn);
            DrawGear(scene, context, g1, 0.0, 0.0, theta, kGear1Colour);
            DrawRack(scene, context, *content.rack, s, y0, kGear2Colour);
            if (content.lineOfAction && HasOutline(g1) && HasOutline(*content.rack)) {
                LineOfActionOverlay overlay;
                LineOfActionRack(g1, *content.rack, theta, overlay.line);
                overlay.pitchCircles = {{0.0, 0.0, g1.r}};
                overlay.rollingLine = true;
                overlay.rollingFrom = {s, -g1.r};
                overlay.rollingTo = {s + content.rack->rackLength, -g1.r};
                overlay.endLabel = false;
                overlay.operatingCircles = false;
                DrawOverlay(scene, context, overlay, texts);
            }
            break;
        }
        case ViewMode::Internal: {
            // The ring first, so that the pinion inside it stays on top; both turn the same way.
            const GearData& ring = *content.ring;
            const double ringAngle = ring.z > 0 ? theta * static_cast<double>(content.gear1->z) /
                                                      static_cast<double>(ring.z)
                                                : 0.0;
            DrawGear(scene, context, ring, 0.0, 0.0, ringAngle, kGear2Colour);
            DrawGear(scene, context, *content.gear1, content.internalCentreDistance, 0.0, theta,
                     kGear1Colour);
            if (content.lineOfAction && HasOutline(*content.gear1) && HasOutline(ring)) {
                LineOfActionOverlay overlay;
                LineOfActionInternal(*content.gear1, ring, content.internalCentreDistance, theta,
                                     overlay.line);
                overlay.pitchCircles = {{content.internalCentreDistance, 0.0, overlay.line.rw1},
                                        {0.0, 0.0, overlay.line.rw2}};
                DrawOverlay(scene, context, overlay, texts);
            }
            break;
        }
    }
    DrawRootSectionMarks(scene, context, content);

    AddText(scene, 10.0, height - 24.0, 13.0, kStatusColour,
            Fill(texts(TextId::kViewStatus), {FormatFixed(view.zoom, 2)}));
    return scene;
}
