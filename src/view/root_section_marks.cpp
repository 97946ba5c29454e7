// Root section marks: each gear's critical section, found on tooth 0 in the tooth frame, is
// drawn where that tooth stands now, turned and moved with its gear.
#include "view/root_section_marks.h"

#include <cmath>

#include "base/units.h"
#include "view/clipping.h"
#include "view/draw_gear.h"
#include "view/scene_builder.h"

namespace {

constexpr Colour kMarkColour{220, 0, 0, 255};
constexpr double kMarkWidth = 2.5;

void AddLine(Scene& scene, const DrawContext& context, Point a, Point b) {
    const ClippedSegment line = ClipSegment(context.clip, WorldToScreen(context, a.x, a.y),
                                            WorldToScreen(context, b.x, b.y));
    if (!line.visible) {
        return;
    }
    SceneItem item;
    item.kind = SceneItem::Kind::Path;
    item.path.subPaths.push_back(SubPath{{line.a, line.b}, false});
    item.path.stroked = true;
    item.path.strokeColour = kMarkColour;
    item.path.strokeWidth = kMarkWidth;
    scene.items.push_back(std::move(item));
}

// The section (x, y) of the tooth whose axis points at angle a from the gear centre (qx, qy).
void MarkOnGear(Scene& scene, const DrawContext& context, double qx, double qy, double a,
                RootSectionMark mark) {
    const double ux = std::cos(a);
    const double uy = std::sin(a);
    // v is u turned a quarter turn: across the tooth.
    const double vx = -uy;
    const double vy = ux;
    const Point centre{qx + mark.y * ux, qy + mark.y * uy};
    AddLine(scene, context, Point{centre.x + mark.x * vx, centre.y + mark.x * vy},
            Point{centre.x - mark.x * vx, centre.y - mark.x * vy});
}

}  // namespace

void DrawRootSectionMarks(Scene& scene, const DrawContext& context, const ViewContent& content) {
    if (!content.showRootSections || content.gear1 == nullptr) {
        return;
    }
    const double theta = content.rotationAngle;
    const RootSectionMark& pinion = content.rootSections[0];
    const RootSectionMark& second = content.rootSections[1];
    switch (content.mode) {
        case ViewMode::Pair:
            if (content.gear2 == nullptr) {
                return;
            }
            MarkOnGear(scene, context, 0.0, 0.0, theta, pinion);
            MarkOnGear(scene, context, content.centreDistance, 0.0,
                       PairGear2Angle(content.gear1->z, content.gear2->z, theta), second);
            break;
        case ViewMode::Internal: {
            if (content.ring == nullptr || content.ring->z <= 0) {
                return;
            }
            MarkOnGear(scene, context, content.internalCentreDistance, 0.0, theta, pinion);
            // The ring's tooth 0 stands half a pitch behind its space 0, and points inward.
            const double a = (theta * static_cast<double>(content.gear1->z) - kPi) /
                             static_cast<double>(content.ring->z);
            MarkOnGear(scene, context, 0.0, 0.0, a, RootSectionMark{second.x, -second.y});
            break;
        }
        case ViewMode::Rack: {
            if (content.rack == nullptr) {
                return;
            }
            MarkOnGear(scene, context, 0.0, 0.0, theta, pinion);
            const GearData& g1 = *content.gear1;
            const double X = RackShift(g1, *content.rack, theta) + content.rack->mt * kPi / 2.0;
            const double Y = -(g1.r + g1.x * g1.mn);
            AddLine(scene, context, Point{X - second.x, Y + second.y},
                    Point{X + second.x, Y + second.y});
            break;
        }
        case ViewMode::Single:
        case ViewMode::None:
            break;
    }
}
