// The outline of a drawn gear: placed on screen and thinned to a quarter pixel, the points kept
// must be exactly those that placing every point one by one keeps, at every zoom, angle and
// distance from the origin.
#include "view/draw_gear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/ring_outline.h"
#include "view/clipping.h"

namespace {

// Every point placed, then each kept unless it lies closer than a quarter pixel to the last
// one kept; the outline's last point always kept.
std::vector<Point> PlacedOneByOne(const DrawContext& context, const GearData& g, double x, double y,
                                  double angle) {
    // The rotation by `angle` about the gear centre, followed by the move to (x, y), is applied to
    // each outline point before WorldToScreen. At angle 0, c = 1 and s = 0, so the point (22, 0)
    // of a gear placed at x = 40 goes to world (62, 0).
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The segments are joined in order. A point that repeats the previous one lies 0 px from the
    // last kept point, or no farther than the previous point, which was already too close, so it
    // is always dropped unless it is the outline's last point.
    std::vector<Point> all;
    for (const ProfileSegment& segment : g.segments) {
        all.insert(all.end(), segment.begin(), segment.end());
    }
    std::vector<Point> kept;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Point& p = all[i];
        const Point q = WorldToScreen(context, x + p.x * c - p.y * s, y + p.x * s + p.y * c);
        // The first point is kept because `kept` is empty; the last is kept because of the index
        // test, even when it lies within a quarter pixel.
        if (!kept.empty() && i + 1 != all.size()) {
            const double dx = q.x - kept.back().x;
            const double dy = q.y - kept.back().y;
            // The comparison uses squared distances, against 0.0625 px². A step of 0.2 px gives
            // 0.04 and is dropped; a step of 0.3 px gives 0.09 and is kept.
            if (dx * dx + dy * dy < 0.25 * 0.25) {
                continue;
            }
        }
        kept.push_back(q);
    }
    // The thinned points are clipped to `context.clip` afterwards, so the expected points are
    // those that end up on the canvas.
    return ClipPolygon(context.clip, kept);
}

// An external gear of module m with z teeth, built at outline density 1. The other arguments are
// held fixed in every case.
GearData External(double m, int64_t z) {
    GearData g;
    SetExternalGear(g, m, z, 0.0, 20.0, 10.0, 0.0, 0.0, 0.0, 1);
    GenerateExternalGear(g, 1);
    return g;
}

// A ring gear of module m with z teeth, also built at density 1 in a single call.
GearData Ring(double m, int64_t z) {
    GearData g;
    GenerateRingGear(g, m, z, 0.0, 20.0, 10.0, 3.0, 0.0, 0.0, 1, 1, 0.0);
    return g;
}

}  // namespace

// For each case, a view is set up from the zoom and centre on a 1280 × 860 canvas. The gear is
// drawn into a fresh scene, and the first sub-path of the first item must equal the one-by-one
// placement point for point.
TEST(DrawGear, OutlineKeepsThePointsThatPlacingEachPointKeeps) {
    const GearData gear1000 = External(2.0, 1000);
    const GearData gear20 = External(2.0, 20);
    const GearData ring = Ring(0.12, 999);
    struct Case {
        const char* name;
        const GearData* gear;
        double x, y, angle;
        double zoom, centreX, centreY;
    };
    // In both largest-zoom cases, the view centre lies 21 mm along x and 2 mm along y from the
    // gear centre (8021 = 8000 + 21, -2998 = -3000 + 2). Moving the gear thousands of millimetres
    // away must not change which points are kept.
    const Case kCases[] = {
        {"1000 teeth, fitted", &gear1000, 0.0, 0.0, 0.0, 0.4, 0.0, 0.0},
        {"1000 teeth, turned, zoomed on a tooth", &gear1000, 0.0, 0.0, 0.37, 300.0, 0.0, 1000.0},
        {"ring of 999, turned", &ring, 0.0, 0.0, 1.234, 7.0, 0.0, 0.0},
        {"20 teeth at the largest zoom", &gear20, 0.0, 0.0, -0.5, 100000.0, 21.0, 2.0},
        {"20 teeth far from the origin at the largest zoom", &gear20, 8000.0, -3000.0, 2.0,
         100000.0, 8021.0, -2998.0},
        {"20 teeth at the smallest zoom", &gear20, 40.0, 0.0, 0.1, 0.01, 0.0, 0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ViewTransform view;
        view.zoom = c.zoom;
        view.centreX = c.centreX;
        view.centreY = c.centreY;
        const DrawContext context = MakeDrawContext(view, 1280.0, 860.0);
        Scene scene;
        DrawGear(scene, context, *c.gear, MakeFrame(Point{c.x, c.y}, c.angle), kGear1Colour);
        const std::vector<Point> expected = PlacedOneByOne(context, *c.gear, c.x, c.y, c.angle);
        // At least three points make a polygon, so a check that passes on an empty or degenerate
        // outline proves nothing.
        ASSERT_GE(expected.size(), 3u);
        ASSERT_FALSE(scene.items.empty());
        ASSERT_FALSE(scene.items[0].path.subPaths.empty());
        const std::vector<Point>& drawn = scene.items[0].path.subPaths[0].points;
        // ASSERT_EQ on doubles is exact equality. The drawing code must reach each screen
        // coordinate through the same result as the reference, not merely a nearby value.
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i].x, expected[i].x) << "point " << i;
            ASSERT_EQ(drawn[i].y, expected[i].y) << "point " << i;
        }
    }
}
