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

}  // namespace

ViewTransform FitView(const ViewContent& content, const ViewTransform& current, double width,
                      double height) {
    Box box;
    switch (content.mode) {
        case ViewMode::None:
            return current;
        case ViewMode::Pair: {
            const GearData& g1 = *content.gear1;
            const double raMax = std::max(g1.ra, content.gear2->ra);
            box = {-g1.ra, content.centreDistance + content.gear2->ra, -raMax, raMax};
            break;
        }
        case ViewMode::Single: {
            const GearData& g1 = *content.gear1;
            box = {-g1.ra, g1.ra, -g1.ra, g1.ra};
            break;
        }
        case ViewMode::Rack: {
            // The rack runs below the pinion from its datum line y0 down by its height.
            const GearData& g1 = *content.gear1;
            const GearData& rack = *content.rack;
            const double halfRack = rack.rackLength / 2.0 + kPi * rack.mt;
            const double y0 = -(g1.r + g1.x * g1.mn);
            box = {std::min(-g1.ra, -halfRack), std::max(g1.ra, halfRack), y0 - rack.rackHeight,
                   g1.ra};
            break;
        }
        case ViewMode::Internal: {
            const double R = std::max(content.ring->rOuter, 1.0);
            box = {-R, R, -R, R};
            break;
        }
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
