// The mesh stays a mesh while it turns: every kind of pair, turned through one full pitch in
// small steps and placed as the view places it, never has one body run into the other by more
// than the outlines' own chord error, and the contact points of the line-of-action overlay lie
// on the flanks of both bodies. The geometry of the check (point in polygon, distance to a
// polyline) is written here, apart from the program's drawing code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/units.h"
#include "geometry/external_outline.h"
#include "geometry/pair_geometry.h"
#include "geometry/pair_geometry_rack_internal.h"
#include "geometry/placement.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

using Polygon = std::vector<Point>;

// The outline placed with the frame the view places it with, turned and moved here.
Polygon Placed(const GearData& gear, const Frame2D& frame) {
    Polygon out;
    const double x = frame.origin.x;
    const double y = frame.origin.y;
    const double c = std::cos(frame.angle);
    const double s = std::sin(frame.angle);
    for (const ProfileSegment& segment : gear.segments) {
        for (size_t i = 0; i + 1 < segment.size(); ++i) {  // the last point starts the next
            const Point& p = segment[i];
            out.push_back({x + p.x * c - p.y * s, y + p.x * s + p.y * c});
        }
    }
    return out;
}

bool Inside(const Polygon& polygon, Point p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

double DistanceToBoundary(const Polygon& polygon, Point p) {
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[j];
        const Point& b = polygon[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return best;
}

// A body: its outline, and for a ring whether the material lies outside the outline.
struct Body {
    Polygon outline;
    bool materialOutside = false;  // a ring's teeth point inward from the rim
    bool InMaterial(Point p) const { return Inside(outline, p) != materialOutside; }
};

// How deep any outline point of one body near `centre` (within `reach`) lies in the material
// of the other. Only the teeth around the mesh can touch; the rest is far apart.
double Overlap(const Body& a, const Body& b, Point centre, double reach) {
    auto near = [&](const Point& p) {
        return std::fabs(p.x - centre.x) <= reach && std::fabs(p.y - centre.y) <= reach;
    };
    double depth = 0.0;
    for (const Point& p : a.outline) {
        if (near(p) && b.InMaterial(p)) {
            depth = std::max(depth, DistanceToBoundary(b.outline, p));
        }
    }
    for (const Point& p : b.outline) {
        if (near(p) && a.InMaterial(p)) {
            depth = std::max(depth, DistanceToBoundary(a.outline, p));
        }
    }
    return depth;
}

struct MeshCase {
    const char* name;
    int tab;                                         // 0 pair, 2 rack, 3 internal
    std::vector<std::pair<int, std::string>> typed;  // fields typed after the tab is shown
    int row = -1;                                    // a row to choose on the Pair or Internal tab
};

}  // namespace

TEST(MeshMotion, BodiesNeverOverlapAndContactsLieOnBothFlanks) {
    const MeshCase kCases[] = {
        {"start-up pair 200/400", 0, {}, -1},
        {"spur pair m 2, 20/40", 0, {}, 12},
        {"spur pair with shift x1 0.3", 0, {{ctl::kPairX1, "0.3"}}, 12},
        {"shifted pair m 0.9, 44/88", 0, {}, 8},
        {"helical pair", 0, {{ctl::kPairBeta, "20"}}, 12},
        {"default rack pair", 2, {}, -1},
        {"rack pair with shift, helical",
         2,
         {{ctl::kRackShift, "0.4"}, {ctl::kRackBeta, "15"}},
         -1},
        {"default internal pair 333/999", 3, {}, -1},
        {"internal pair m 2, 20/60", 3, {}, 16},
        {"internal pair with shift", 3, {{ctl::kInternalX1, "0.25"}}, 16},
    };
    for (const MeshCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform platform;
        AppState state;
        StartUp(state, EnglishTexts(), platform, {});
        if (c.tab == 0 && c.typed.size() == 1 && c.typed[0].first == ctl::kPairBeta) {
            UserSetText(state, ctl::kPairBeta, "20");
            UserChoose(state, ctl::kPairBetaSearch, 1);
            UserClick(state, ctl::kPairCalculate);
        }
        UserChoose(state, ctl::kTabs, c.tab);
        if (c.row >= 0) {
            UserChoose(state, c.tab == 0 ? ctl::kPairList : ctl::kInternalList, c.row);
        }
        for (const auto& [id, text] : c.typed) {
            if (id != ctl::kPairBeta) {
                UserSetText(state, id, text);
            }
        }
        // Finer outlines than the drawing's, so that the check measures the mesh more than the
        // chords of the display.
        GearData pinion = state.gear1;
        GenerateExternalGear(pinion, 2);
        ASSERT_EQ(pinion.valid, 1);
        GearData mate;
        if (c.tab == 0) {
            mate = state.gear2;
            GenerateExternalGear(mate, 2);
        } else if (c.tab == 2) {
            mate = state.rack;
            GenerateRack(mate, mate.mn, mate.alphaN * 180.0 / kPi, mate.beta * 180.0 / kPi,
                         mate.hand, mate.z, mate.rackHeight, mate.b, mate.As, 2);
        } else {
            mate = state.ring;
            GenerateRingGear(mate, mate.mn, mate.z, mate.x, mate.alphaN * 180.0 / kPi, mate.b,
                             mate.rim, mate.As, mate.beta * 180.0 / kPi, mate.hand, 2,
                             mate.raLimit);
        }
        ASSERT_EQ(mate.valid, 1);
        const double mn = pinion.mn;
        // The chords of density 2 stray less than 0.001 mn from the true outline; two bodies
        // can each lose that much where they touch.
        const double tolerance = 0.002 * mn;
        const double pitchAngle = 2.0 * kPi / static_cast<double>(pinion.z);
        constexpr int kSteps = 24;
        double worstOverlap = 0.0;
        double worstContact = 0.0;
        int contactsSeen = 0;
        for (int step = 0; step <= kSteps; ++step) {
            const double theta = pitchAngle * step / kSteps;
            PairData line;
            Body a;
            Body b;
            const ViewMode mode = c.tab == 0   ? ViewMode::Pair
                                  : c.tab == 2 ? ViewMode::Rack
                                               : ViewMode::Internal;
            const double a0 = c.tab == 0   ? state.pairCentreDistance
                              : c.tab == 2 ? 0.0
                                           : state.internalCentreDistance;
            const GearPlacement placed = PlaceGears(mode, &pinion, &mate, a0, theta);
            a.outline = Placed(pinion, placed.gear1.frame);
            b.outline = Placed(mate, placed.second.frame);
            if (c.tab == 0) {
                LineOfActionExternal(pinion, mate, a0, theta, line);
            } else if (c.tab == 2) {
                LineOfActionRack(pinion, mate, theta, line);
            } else {
                b.materialOutside = true;
                LineOfActionInternal(pinion, mate, a0, theta, line);
            }
            // The mesh zone: around the pitch point, a few pitches wide.
            const Point pitchPoint{line.t1.x + line.posC * line.direction.x,
                                   line.t1.y + line.posC * line.direction.y};
            const double reach = 3.0 * kPi * pinion.mt + 3.0 * mn;
            worstOverlap = std::max(worstOverlap, Overlap(a, b, pitchPoint, reach));
            for (int k = 0; k < line.contactCount; ++k) {
                const double s = line.contacts[k];
                const Point p{line.t1.x + s * line.direction.x, line.t1.y + s * line.direction.y};
                worstContact = std::max({worstContact, DistanceToBoundary(a.outline, p),
                                         DistanceToBoundary(b.outline, p)});
                ++contactsSeen;
            }
        }
        EXPECT_LE(worstOverlap, tolerance) << "overlap " << worstOverlap / mn << " mn";
        EXPECT_LE(worstContact, tolerance)
            << "contact off a flank by " << worstContact / mn << " mn";
        EXPECT_GE(contactsSeen, kSteps) << "a mesh has at least one contact at every angle";
    }
}
