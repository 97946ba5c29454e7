// Zoom about the cursor, pan by dragging and fit to the drawing, as new view transforms.
#include "view/zoom_pan.h"

#include <algorithm>
#include <cmath>

#include "base/units.h"

namespace {

constexpr double kWheelFactor = 1.2;  // per notch
constexpr double kMinZoom = 0.01;     // px/mm
constexpr double kMaxZoom = 100000.0;
// Room left around the fitted drawing, in total over both sides; the height keeps space
// for the status line.
constexpr double kFitMarginWidth = 40.0;
constexpr double kFitMarginHeight = 60.0;

struct Box {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
};

// The box a placed gear can take while it turns: the tip circle about its axis (a ring: its
// rim); a rack runs under the pinion's axis from its pitch line down by its height, over its
// length and a pitch either way, as it rolls to and fro.
Box PlacedBox(const PlacedGear& placed, const Frame2D& pinion) {
    const GearData& gear = *placed.gear;
    const Point o = placed.frame.origin;
    if (placed.kind == PlacedKind::Rack) {
        const double halfRack = gear.rackLength / 2.0 + kPi * gear.mt;
        return {pinion.origin.x - halfRack, pinion.origin.x + halfRack, o.y - gear.rackHeight, o.y};
    }
    const double R = placed.kind == PlacedKind::Ring ? std::max(gear.rOuter, 1.0) : gear.ra;
    return {o.x - R, o.x + R, o.y - R, o.y + R};
}

Box Union(const Box& a, const Box& b) {
    return {std::min(a.xMin, b.xMin), std::max(a.xMax, b.xMax), std::min(a.yMin, b.yMin),
            std::max(a.yMax, b.yMax)};
}

}  // namespace

ViewTransform FitView(const ViewContent& content, const ViewTransform& current, double width,
                      double height) {
    const GearPlacement placed = PlaceContent(content);
    if (placed.gear1.gear == nullptr) {
        return current;
    }
    Box box = PlacedBox(placed.gear1, placed.gear1.frame);
    if (placed.second.gear != nullptr) {
        box = Union(box, PlacedBox(placed.second, placed.gear1.frame));
    }
    ViewTransform view = current;
    view.centreX = (box.xMin + box.xMax) / 2.0;
    view.centreY = (box.yMin + box.yMax) / 2.0;
    const double zoom = std::min((width - kFitMarginWidth) / (box.xMax - box.xMin),
                                 (height - kFitMarginHeight) / (box.yMax - box.yMin));
    // A canvas smaller than the margins, or a box without extent, gives no usable scale; a
    // fit stays within the zoom limits of the wheel.
    view.zoom = (zoom > 0.0 && std::isfinite(zoom)) ? std::clamp(zoom, kMinZoom, kMaxZoom) : 1.0;
    if (!std::isfinite(view.centreX) || !std::isfinite(view.centreY)) {
        view.centreX = 0.0;
        view.centreY = 0.0;
    }
    return view;
}

ViewTransform ZoomAt(const ViewTransform& current, double mx, double my, int notches, double width,
                     double height) {
    ViewTransform view = current;
    const double halfW = width / 2.0;
    const double halfH = height / 2.0;
    const double wx = view.centreX + (mx - halfW) / view.zoom;
    const double wy = view.centreY - (my - halfH) / view.zoom;
    view.zoom = std::clamp(view.zoom * std::pow(kWheelFactor, notches), kMinZoom, kMaxZoom);
    view.centreX = wx - (mx - halfW) / view.zoom;
    view.centreY = wy + (my - halfH) / view.zoom;
    return view;
}

ViewTransform PanTo(const ViewTransform& current, const DragState& drag, double mx, double my) {
    ViewTransform view = current;
    view.centreX = drag.pressCentreX - (mx - drag.pressX) / view.zoom;
    view.centreY = drag.pressCentreY + (my - drag.pressY) / view.zoom;
    return view;
}
