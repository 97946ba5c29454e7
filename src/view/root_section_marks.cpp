// Root section marks: each gear's critical section, found on tooth 0 in the tooth frame, is
// drawn where that tooth stands now, turned and moved with its gear.
#include "view/root_section_marks.h"

#include "geometry/placement.h"
#include "view/clipping.h"
#include "view/draw_gear.h"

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

// The section of a gear's tooth 0, across the tooth that stands on the +x axis of its frame.
void MarkOnTooth(Scene& scene, const DrawContext& context, const Frame2D& tooth,
                 RootSectionMark mark) {
    AddLine(scene, context, Apply(tooth, Point{mark.y, mark.x}),
            Apply(tooth, Point{mark.y, -mark.x}));
}

}  // namespace

void DrawRootSectionMarks(Scene& scene, const DrawContext& context, const ViewContent& content) {
    if (!content.showRootSections || content.gear1 == nullptr || content.second == nullptr) {
        return;
    }
    const RootSectionMark& pinion = content.rootSections[0];
    const RootSectionMark& second = content.rootSections[1];
    const GearPlacement placed = PlaceContent(content);
    if (placed.second.gear == nullptr) {
        return;
    }
    const GearData& mate = *placed.second.gear;
    if (content.mode == ViewMode::Internal && mate.z <= 0) {
        return;
    }
    MarkOnTooth(scene, context, ToothZeroFrame(placed.gear1), pinion);
    const Frame2D tooth = ToothZeroFrame(placed.second);
    if (content.mode == ViewMode::Rack) {
        // The rack tooth stands upright on the pitch line: the section runs along it.
        AddLine(scene, context, Apply(tooth, Point{-second.x, second.y}),
                Apply(tooth, Point{second.x, second.y}));
    } else if (content.mode == ViewMode::Internal) {
        // The ring's tooth points inward, toward its centre.
        MarkOnTooth(scene, context, tooth, RootSectionMark{second.x, -second.y});
    } else {
        MarkOnTooth(scene, context, tooth, second);
    }
}
