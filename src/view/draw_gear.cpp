// One gear as scene paths: body and hole filled even-odd, circles and centre cross stroked.
#include "view/draw_gear.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "hub/keyway.h"
#include "view/clipping.h"

namespace {

constexpr Colour kOutlineColour{30, 30, 40, 255};
constexpr Colour kReferenceColour{0, 60, 200, 220};
constexpr Colour kBaseColour{0, 150, 60, 160};
constexpr Colour kHubColour{90, 90, 90, 200};
constexpr Colour kCrossColour{200, 0, 0, 160};

const StrokeStyle& ReferenceStyle() {
    static const StrokeStyle style{kReferenceColour, 1.0, {8.0, 8.0}};
    return style;
}
// A one-pixel dot every 4 px.
const StrokeStyle& BaseStyle() {
    static const StrokeStyle style{kBaseColour, 1.0, {1.0, 3.0}};
    return style;
}
const StrokeStyle& HubStyle() {
    static const StrokeStyle style{kHubColour, 1.2, {5.0, 5.0}};
    return style;
}
const StrokeStyle& CrossStyle() {
    static const StrokeStyle style{kCrossColour, 1.0, {10.0, 10.0}};
    return style;
}

}  // namespace

void AddStroke(Scene& scene, std::vector<SubPath> subPaths, const StrokeStyle& style) {
    if (subPaths.empty()) {
        return;
    }
    SceneItem item;
    item.kind = SceneItem::Kind::Path;
    item.path.subPaths = std::move(subPaths);
    item.path.stroked = true;
    item.path.strokeColour = style.colour;
    item.path.strokeWidth = style.width;
    item.path.dashPattern = style.dashes;
    scene.items.push_back(std::move(item));
}

void DrawCircle(Scene& scene, const DrawContext& context, double cx, double cy, double radius,
                const StrokeStyle& style) {
    const CirclePolyline circle = CirclePoints(context, cx, cy, radius, false);
    if (circle.points.empty()) {
        return;
    }
    AddStroke(scene, ClipPolyline(context.clip, circle.points, circle.fullCircle), style);
}

namespace {

// Points closer together on screen than this add nothing the eye or the painter can use; a
// fitted view of a gear with hundreds of teeth has a dozen outline points per pixel, and
// painting them all costs a hundred times more than painting what shows.
constexpr double kScreenPointSpacing = 0.25;  // logical px

// Points of the gear's own frame, placed with it, on screen, thinned to the spacing above: the
// drawn outline strays from the true one by less than it. Turning, moving and zooming keep the
// ratios of distances, so a point that lies clearly closer than the spacing to the last point
// kept, measured in the gear's frame and scaled by the zoom, is passed over without being
// placed; points near the limit are placed to decide, so that the points kept are those that
// placing every point keeps.
class ScreenPlacer {
  public:
    // extent bounds |p.x| + |p.y| over the points to be placed.
    ScreenPlacer(const DrawContext& context, const Frame2D& frame, std::size_t count, double extent)
        : context_(context), frame_(frame) {
        screen_.reserve(count);
        // The squared distance in the gear's frame below which a point lies closer than the
        // spacing to the last point kept, whatever the rounding of placing both: that rounding
        // stays below 1e-14 of the magnitudes of the coordinates involved, in px.
        const double zoom = context.view.zoom;
        const double world = std::abs(frame.origin.x) + std::abs(frame.origin.y) +
                             std::abs(context.view.centreX) + std::abs(context.view.centreY) +
                             2.0 * extent + 1.0;
        const double margin = 1e-9 + 1e-14 * (2.0 * world * zoom + context.width + context.height);
        const double within = (kScreenPointSpacing - margin) / zoom;
        if (zoom > 0.0 && margin < 0.1 * kScreenPointSpacing && std::isfinite(within)) {
            surelyCloser_ = within * within;
        }
    }

    // The first and the last point of the outline are always kept.
    void AddEnd(const Point& p) { Keep(p, Place(p)); }

    // Places p unless it lies closer than the spacing to the last point kept.
    void Add(const Point& p) {
        const double ex = p.x - lastKept_.x;
        const double ey = p.y - lastKept_.y;
        if (ex * ex + ey * ey < surelyCloser_) {
            return;
        }
        const Point q = Place(p);
        const double dx = q.x - screen_.back().x;
        const double dy = q.y - screen_.back().y;
        if (dx * dx + dy * dy < kScreenPointSpacing * kScreenPointSpacing) {
            return;
        }
        Keep(p, q);
    }

    std::vector<Point> Take() { return std::move(screen_); }

  private:
    Point Place(const Point& p) const {
        const Point world = Apply(frame_, p);
        return WorldToScreen(context_, world.x, world.y);
    }

    void Keep(const Point& p, const Point& q) {
        screen_.push_back(q);
        lastKept_ = p;
    }

    const DrawContext& context_;
    const Frame2D& frame_;
    double surelyCloser_ = -1.0;
    std::vector<Point> screen_;
    Point lastKept_;
};

// An outline given as segments, taken one after the other, placed on screen and thinned.
std::vector<Point> PlaceOnScreen(const DrawContext& context, const ToothProfile& segments,
                                 const Frame2D& frame) {
    std::size_t count = 0;
    double extent = 0.0;
    for (const ProfileSegment& segment : segments) {
        count += segment.size();
        for (const Point& p : segment) {
            extent = std::max(extent, std::abs(p.x) + std::abs(p.y));
        }
    }
    ScreenPlacer placer(context, frame, count, extent);
    std::size_t index = 0;
    for (const ProfileSegment& segment : segments) {
        for (const Point& p : segment) {
            if (index == 0 || index + 1 == count) {
                placer.AddEnd(p);
            } else {
                placer.Add(p);
            }
            ++index;
        }
    }
    return placer.Take();
}

// The same for one list of points.
std::vector<Point> PlaceOnScreen(const DrawContext& context, const std::vector<Point>& points,
                                 const Frame2D& frame) {
    return PlaceOnScreen(context, ToothProfile{points}, frame);
}

void AddFigure(ScenePath& path, std::vector<Point> polygon) {
    if (polygon.size() >= 3) {
        path.subPaths.push_back({std::move(polygon), true});
    }
}

// A body filled even-odd in its colour and edged with the outline stroke.
void AddBody(Scene& scene, ScenePath body, Colour bodyColour) {
    if (body.subPaths.empty()) {
        return;
    }
    body.filled = true;
    body.fillColour = bodyColour;
    body.stroked = true;
    body.strokeColour = kOutlineColour;
    body.strokeWidth = 1.2;
    SceneItem item;
    item.kind = SceneItem::Kind::Path;
    item.path = std::move(body);
    scene.items.push_back(std::move(item));
}

}  // namespace

void DrawGear(Scene& scene, const DrawContext& context, const GearData& g, const Frame2D& frame,
              Colour bodyColour) {
    if (g.segments.empty()) {
        return;
    }
    const double x = frame.origin.x;
    const double y = frame.origin.y;
    const double zoom = context.view.zoom;

    ScenePath body;
    AddFigure(body, ClipPolygon(context.clip, PlaceOnScreen(context, g.segments, frame)));

    // The hole: the bore of an external gear, or everything outside the rim of a ring gear.
    // With the even-odd rule it stays unfilled.
    const double h = g.isInternal ? g.rOuter : g.bore / 2.0;
    if (h > 0.0) {
        if (!g.isInternal && HasKeyway(g)) {
            // A quarter pixel of chord error keeps the bore round at every zoom.
            const std::vector<Point> bore = BoreOutline(g, 0.25 / zoom);
            AddFigure(body, ClipPolygon(context.clip, PlaceOnScreen(context, bore, frame)));
        } else {
            const CirclePolyline circle = CirclePoints(context, x, y, h, true);
            if (!circle.points.empty()) {
                AddFigure(body, ClipPolygon(context.clip, circle.points));
            } else {
                // The circle misses the clip rectangle; if the view lies inside the bore the
                // whole rectangle is hole.
                const Point centre = WorldToScreen(context, x, y);
                const double mx = (context.clip.xMin + context.clip.xMax) / 2.0;
                const double my = (context.clip.yMin + context.clip.yMax) / 2.0;
                if (std::hypot(mx - centre.x, my - centre.y) < h * zoom) {
                    const ClipRect& r = context.clip;
                    AddFigure(
                        body,
                        {{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}});
                }
            }
        }
    }
    AddBody(scene, std::move(body), bodyColour);

    DrawCircle(scene, context, x, y, g.r, ReferenceStyle());
    DrawCircle(scene, context, x, y, g.rb, BaseStyle());
    if (HasHub(g)) {
        DrawCircle(scene, context, x, y, g.hubDiameter / 2.0, HubStyle());
    }

    const Point centre = WorldToScreen(context, x, y);
    const double L = (std::max(g.ra, g.rOuter) + 2.0 * g.mn) * zoom;
    std::vector<SubPath> cross =
        ClipPolyline(context.clip, {{centre.x - L, centre.y}, {centre.x + L, centre.y}}, false);
    std::vector<SubPath> vertical =
        ClipPolyline(context.clip, {{centre.x, centre.y - L}, {centre.x, centre.y + L}}, false);
    cross.insert(cross.end(), vertical.begin(), vertical.end());
    AddStroke(scene, std::move(cross), CrossStyle());
}

void DrawRack(Scene& scene, const DrawContext& context, const GearData& rack, const Frame2D& frame,
              Colour bodyColour) {
    if (rack.segments.empty()) {
        return;
    }
    ScenePath body;
    AddFigure(body, ClipPolygon(context.clip, PlaceOnScreen(context, rack.segments, frame)));
    AddBody(scene, std::move(body), bodyColour);
    // The rack's pitch line, where tooth and space are equally wide, in the style of a
    // reference circle.
    const Point start = Apply(frame, Point{0.0, 0.0});
    const Point end = Apply(frame, Point{rack.rackLength, 0.0});
    const Point from = WorldToScreen(context, start.x, start.y);
    const Point to = WorldToScreen(context, end.x, end.y);
    AddStroke(scene, ClipPolyline(context.clip, {from, to}, false), ReferenceStyle());
}

void AddText(Scene& scene, double x, double y, double pixelSize, Colour colour, std::string text) {
    SceneItem item;
    item.kind = SceneItem::Kind::Text;
    item.text.topLeft = {x, y};
    item.text.pixelSize = pixelSize;
    item.text.colour = colour;
    item.text.text = std::move(text);
    scene.items.push_back(std::move(item));
}
