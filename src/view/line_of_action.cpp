// The line-of-action overlay: where the flanks touch, how long two tooth pairs share the load
// and where one pair carries it alone.
#include "view/line_of_action.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/units.h"
#include "texts/text_table.h"
#include "view/clipping.h"
#include "view/draw_gear.h"

namespace {

constexpr Colour kLineColour{80, 80, 90, 220};
constexpr Colour kPathColour{220, 40, 150, 230};
constexpr Colour kSinglePairColour{200, 0, 0, 255};
constexpr Colour kLabelColour{40, 40, 50, 255};
constexpr Colour kContactFill{0, 170, 70, 255};
constexpr Colour kContactEdge{0, 60, 20, 255};
constexpr Colour kPitchColour{150, 0, 180, 200};
constexpr Colour kLegendColour{60, 60, 70, 255};
// Sizes in logical px: labels are 13 px text beside a 3.5 px dot, and contact points are larger,
// edged discs so that they stand apart from the labels.
constexpr double kLabelTextSize = 13.0;
constexpr double kLabelDotRadius = 3.5;
constexpr double kContactRadius = 5.5;

// The point at position s along the line, on the screen.
Point OnScreen(const DrawContext& context, const PairData& line, double s) {
    // s is measured from T1 in steps of line.direction, so s = 0 is T1 and s = lengthT1T2 is T2.
    return WorldToScreen(context, line.t1.x + s * line.direction.x,
                         line.t1.y + s * line.direction.y);
}

// The bounds are inclusive, so a point lying exactly on the clip edge still counts as visible.
bool InsideClip(const ClipRect& clip, Point p) {
    return p.x >= clip.xMin && p.x <= clip.xMax && p.y >= clip.yMin && p.y <= clip.yMax;
}

void AddSegment(Scene& scene, const DrawContext& context, Point a, Point b,
                const StrokeStyle& style) {
    AddStroke(scene, ClipPolyline(context.clip, {a, b}, false), style);
}

// A disc of `radius` px about the screen point, filled and optionally edged.
void AddDisc(Scene& scene, Point centre, double radius, Colour fill, bool edged) {
    // A closed 24-gon with a vertex every 15 degrees; it is not clipped, so callers test its
    // centre against the clip first.
    SubPath circle;
    circle.closed = true;
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const double phi = 2.0 * kPi * i / kSteps;
        circle.points.push_back(
            {centre.x + radius * std::cos(phi), centre.y + radius * std::sin(phi)});
    }
    SceneItem item;
    item.kind = SceneItem::Kind::Path;
    item.path.subPaths.push_back(std::move(circle));
    item.path.filled = true;
    item.path.fillColour = fill;
    // Unedged discs, such as the label dots, get no stroke at all.
    if (edged) {
        item.path.stroked = true;
        item.path.strokeColour = kContactEdge;
        item.path.strokeWidth = 1.2;
    }
    scene.items.push_back(std::move(item));
}

// A label-sized text, 13 px.
void AddText(Scene& scene, double x, double y, Colour colour, std::string text) {
    AddText(scene, x, y, kLabelTextSize, colour, std::move(text));
}

// A labelled point of the line, drawn only where it can be seen.
void AddLabel(Scene& scene, const DrawContext& context, const PairData& line, double s,
              const char* label) {
    const Point p = OnScreen(context, line, s);
    if (!InsideClip(context.clip, p)) {
        return;
    }
    AddDisc(scene, p, kLabelDotRadius, kLabelColour, false);
    // The text sits 9 px away from the dot, shifted by the direction's components taken in swapped
    // order, and 2 px higher, so that it does not cover the dot.
    AddText(scene, p.x + 9.0 * line.direction.y, p.y + 9.0 * line.direction.x - 2.0, kLabelColour,
            label);
}

void DrawLegend(Scene& scene, const TextTable& texts, bool operatingCircles) {
    // The legend rows lie 20 px apart from y = 10: a 28 px swatch runs from x 12 to 40, with its
    // text at x 48, set 8 px above the swatch line because text is placed by its top-left corner.
    AddStroke(scene, {{{{12.0, 10.0}, {40.0, 10.0}}, false}}, {kPathColour, 4.0, {}});
    AddText(scene, 48.0, 2.0, kLegendColour, texts(TextId::kLegendContact));
    AddStroke(scene, {{{{12.0, 30.0}, {40.0, 30.0}}, false}}, {kSinglePairColour, 4.0, {}});
    AddText(scene, 48.0, 22.0, kLegendColour, texts(TextId::kLegendSinglePair));
    AddDisc(scene, {26.0, 50.0}, kContactRadius, kContactFill, true);
    // The same points text takes a different caption for a rack, which has one pitch circle and a
    // rolling line.
    const std::string caption =
        texts(operatingCircles ? TextId::kLegendOperatingCircles : TextId::kLegendPitchLine);
    AddText(scene, 48.0, 42.0, kLegendColour, Fill(texts(TextId::kLegendPoints), {caption}));
}

}  // namespace

void DrawLineOfAction(Scene& scene, const DrawContext& context, const LineOfActionOverlay& overlay,
                      const TextTable& texts) {
    const PairData& line = overlay.line;
    // One 4-on, 4-off dash serves both the pitch circles and the rack's rolling line.
    const StrokeStyle pitchStyle{kPitchColour, 1.0, {4.0, 4.0}};
    for (const LineOfActionOverlay::Circle& circle : overlay.pitchCircles) {
        DrawCircle(scene, context, circle.x, circle.y, circle.radius, pitchStyle);
    }
    if (overlay.rollingLine) {
        AddSegment(scene, context,
                   WorldToScreen(context, overlay.rollingFrom.x, overlay.rollingFrom.y),
                   WorldToScreen(context, overlay.rollingTo.x, overlay.rollingTo.y), pitchStyle);
    }

    // The thin line runs from the earlier of T1 and T2 to the later of T2 and E, so it still
    // reaches E when E lies past T2. For example, T2 = 30 and E = 34 give the span 0 to 34.
    const double T2 = line.lengthT1T2;
    AddSegment(scene, context, OnScreen(context, line, std::min(0.0, T2)),
               OnScreen(context, line, std::max(T2, line.posE)), {kLineColour, 1.0, {}});
    // The path of contact, A to E, is added after the thin line so that it is painted over it.
    AddSegment(scene, context, OnScreen(context, line, line.posA),
               OnScreen(context, line, line.posE), {kPathColour, 4.0, {}});
    // One tooth pair alone carries the load between B and D.
    if (line.posD > line.posB) {
        // The zone is clamped to A to E. For example, A = 5, B = 3, D = 20 and E = 25 give 5 to
        // 20.
        AddSegment(scene, context, OnScreen(context, line, std::max(line.posA, line.posB)),
                   OnScreen(context, line, std::min(line.posD, line.posE)),
                   {kSinglePairColour, 4.0, {}});
    }

    // Each label is dropped on its own when its point is off the clip.
    AddLabel(scene, context, line, 0.0, "T1");
    if (overlay.endLabel) {
        AddLabel(scene, context, line, T2, "T2");
    }
    AddLabel(scene, context, line, line.posA, "A");
    AddLabel(scene, context, line, line.posC, "C");
    AddLabel(scene, context, line, line.posE, "E");
    // B and D are labelled only when they lie strictly between A and E; otherwise they would fall
    // on or beyond a labelled end.
    if (line.posA < line.posB && line.posB < line.posE) {
        AddLabel(scene, context, line, line.posB, "B");
    }
    if (line.posA < line.posD && line.posD < line.posE) {
        AddLabel(scene, context, line, line.posD, "D");
    }
    // At most four contact points are drawn, whatever contactCount says.
    for (int i = 0; i < line.contactCount && i < 4; ++i) {
        const Point p = OnScreen(context, line, line.contacts[i]);
        if (InsideClip(context.clip, p)) {
            AddDisc(scene, p, kContactRadius, kContactFill, true);
        }
    }
    // The legend is added last, so it lies on top of everything the overlay drew.
    DrawLegend(scene, texts, overlay.operatingCircles);
}
