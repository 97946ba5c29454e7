// One gear as scene paths: body and hole filled even-odd, circles and centre cross stroked.
#include "view/draw_gear.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/units.h"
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

// Points of the gear's own frame, turned by the gear angle, moved to its centre, on screen,
// thinned to the spacing above: the drawn outline strays from the true one by less than it.
// Turning, moving and zooming keep the ratios of distances, so a point that lies clearly closer
// than the spacing to the last point kept, measured in the gear's frame and scaled by the zoom,
// is passed over without being placed; points near the limit are placed to decide, so that the
// points kept are those that placing every point keeps.
class ScreenPlacer {
  public:
    // extent bounds |p.x| + |p.y| over the points to be placed.
    ScreenPlacer(const DrawContext& context, double x, double y, double c, double s,
                 std::size_t count, double extent)
        : context_(context), x_(x), y_(y), c_(c), s_(s) {
        screen_.reserve(count);
        // The squared distance in the gear's frame below which a point lies closer than the
        // spacing to the last point kept, whatever the rounding of placing both: that rounding
        // stays below 1e-14 of the magnitudes of the coordinates involved, in px.
        const double zoom = context.view.zoom;
        const double world = std::abs(x) + std::abs(y) + std::abs(context.view.centreX) +
                             std::abs(context.view.centreY) + 2.0 * extent + 1.0;
        const double margin = 1e-9 + 1e-14 * (2.0 * world * zoom + context.width + context.height);
        const double within = (kScreenPointSpacing - margin) / zoom;
        if (zoom > 0.0 && margin < 0.1 * kScreenPointSpacing && std::isfinite(within)) {
            surelyCloser_ = within * within;
        }
    }

    // The first point of the outline, always kept.
    void AddFirst(const Point& p) { Keep(p, Place(p)); }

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

    // The last point of the outline, always kept.
    void AddLast(const Point& p) { Keep(p, Place(p)); }

    std::vector<Point> Take() { return std::move(screen_); }

  private:
    Point Place(const Point& p) const {
        return WorldToScreen(context_, x_ + p.x * c_ - p.y * s_, y_ + p.x * s_ + p.y * c_);
    }

    void Keep(const Point& p, const Point& q) {
        screen_.push_back(q);
        lastKept_ = p;
    }

    const DrawContext& context_;
    double x_, y_, c_, s_;
    double surelyCloser_ = -1.0;
    std::vector<Point> screen_;
    Point lastKept_;
};

double Extent(const Point* points, std::size_t count) {
    double extent = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        extent = std::max(extent, std::abs(points[i].x) + std::abs(points[i].y));
    }
    return extent;
}

std::vector<Point> PlaceOnScreen(const DrawContext& context, const std::vector<Point>& points,
                                 double x, double y, double c, double s) {
    ScreenPlacer placer(context, x, y, c, s, points.size(), Extent(points.data(), points.size()));
    if (points.empty()) {
        return placer.Take();
    }
    placer.AddFirst(points.front());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        placer.Add(points[i]);
    }
    if (points.size() > 1) {
        placer.AddLast(points.back());
    }
    return placer.Take();
}

// The same for an outline given as segments, taken one after the other.
std::vector<Point> PlaceOnScreen(const DrawContext& context, const ToothProfile& segments, double x,
                                 double y, double c, double s) {
    std::size_t count = 0;
    double extent = 0.0;
    for (const ProfileSegment& segment : segments) {
        count += segment.size();
        extent = std::max(extent, Extent(segment.data(), segment.size()));
    }
    ScreenPlacer placer(context, x, y, c, s, count, extent);
    std::size_t index = 0;
    for (const ProfileSegment& segment : segments) {
        for (const Point& p : segment) {
            if (index == 0) {
                placer.AddFirst(p);
            } else if (index + 1 == count) {
                placer.AddLast(p);
            } else {
                placer.Add(p);
            }
            ++index;
        }
    }
    return placer.Take();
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

void DrawGear(Scene& scene, const DrawContext& context, const GearData& g, double x, double y,
              double angle, Colour bodyColour) {
    if (g.segments.empty()) {
        return;
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double zoom = context.view.zoom;

    ScenePath body;
    AddFigure(body, ClipPolygon(context.clip, PlaceOnScreen(context, g.segments, x, y, c, s)));

    // The hole: the bore of an external gear, or everything outside the rim of a ring gear.
    // With the even-odd rule it stays unfilled.
    const double h = g.isInternal ? g.rOuter : g.bore / 2.0;
    if (h > 0.0) {
        if (!g.isInternal && HasKeyway(g)) {
            // A quarter pixel of chord error keeps the bore round at every zoom.
            const std::vector<Point> bore = BoreOutline(g, 0.25 / zoom);
            AddFigure(body, ClipPolygon(context.clip, PlaceOnScreen(context, bore, x, y, c, s)));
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

void DrawRack(Scene& scene, const DrawContext& context, const GearData& rack, double dx, double dy,
              Colour bodyColour) {
    if (rack.segments.empty()) {
        return;
    }
    ScenePath body;
    AddFigure(body,
              ClipPolygon(context.clip, PlaceOnScreen(context, rack.segments, dx, dy, 1.0, 0.0)));
    AddBody(scene, std::move(body), bodyColour);
    // The rack's pitch line, where tooth and space are equally wide, in the style of a
    // reference circle.
    const Point from = WorldToScreen(context, dx, dy);
    const Point to = WorldToScreen(context, dx + rack.rackLength, dy);
    AddStroke(scene, ClipPolyline(context.clip, {from, to}, false), ReferenceStyle());
}

double RackShift(const GearData& gear1, const GearData& rack, double theta) {
    // The rack follows the rolled-off length of the pinion and jumps back by d pitches when
    // it has travelled half of them, so that it stays centred under the pinion.
    const double pt = rack.mn * kPi / std::cos(rack.beta);
    const int64_t d = std::max<int64_t>(rack.z / 4, 1);
    const double P = static_cast<double>(d) * pt;
    double u = gear1.r * (theta + kPi / 2.0);
    u -= P * std::floor((u + P / 2.0) / P);
    return u - static_cast<double>(rack.z / 2) * pt;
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
