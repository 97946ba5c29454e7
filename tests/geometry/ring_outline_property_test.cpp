// Properties every generated ring gear outline must have, over a grid of gear data: closed,
// simple, clockwise, finite, between tip and root circle, flanks on the involute of the base
// circle, root fillets of radius 0.25 mn tangent to flank and root circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/ring_outline.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

struct RingCase {
    double mn;
    int64_t z;
    double x;
    double alphaNDeg;
    double betaDeg;
    double asPerModule;  // space widening allowance As / mn
    double raLimitRise;  // tip radius asked for, as mn above the nominal tip circle (0: none)
    int d;
};

std::string Describe(const RingCase& c) {
    std::ostringstream s;
    s << "mn=" << c.mn << " z=" << c.z << " x=" << c.x << " an=" << c.alphaNDeg
      << " beta=" << c.betaDeg << " As=" << c.asPerModule << "mn raise=" << c.raLimitRise
      << "mn d=" << c.d;
    return s.str();
}

GearData MakeRing(const RingCase& c) {
    GearData g;
    double raLimit = 0.0;
    if (c.raLimitRise > 0.0) {
        const double r = c.mn * static_cast<double>(c.z) / (2.0 * std::cos(c.betaDeg * kDeg));
        raLimit = r - c.mn * (1.0 - c.x) + c.raLimitRise * c.mn;
    }
    GenerateRingGear(g, c.mn, c.z, c.x, c.alphaNDeg, 10.0, 3.0 * c.mn, c.asPerModule * c.mn,
                     c.betaDeg, 1, c.d, raLimit);
    return g;
}

// The involute of the base circle that bounds space 0 from above, from the textbook: the space
// width on the reference circle is e = mt (pi/2 + 2 x tan an) with the allowance as extra shift,
// so the flank leaves the base circle at the half angle e / (2 r) + inv(at) from the space centre
// line and winds back by inv(a) where cos a = rb / R.
struct Involute {
    double rb = 0.0;
    double baseAngle = 0.0;

    explicit Involute(const RingCase& c) {
        const double cosB = std::cos(c.betaDeg * kDeg);
        const double mt = c.mn / cosB;
        const double tanAn = std::tan(c.alphaNDeg * kDeg);
        const double at = std::atan(tanAn / cosB);
        const double r = mt * static_cast<double>(c.z) / 2.0;
        rb = r * std::cos(at);
        const double shift = c.x + c.asPerModule / (2.0 * tanAn);
        const double e = mt * (kPi / 2.0 + 2.0 * shift * tanAn);
        baseAngle = e / (2.0 * r) + std::tan(at) - at;
    }

    double AngleAt(double R) const {
        const double a = std::acos(std::min(1.0, rb / R));
        return baseAngle - (std::tan(a) - a);
    }
};

double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

int Sign(double v) {
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

bool OnSegment(Point p, Point a, Point b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments ab and cd share at least one point.
bool SegmentsMeet(Point a, Point b, Point c, Point d) {
    const int o1 = Sign(Cross(a, b, c));
    const int o2 = Sign(Cross(a, b, d));
    const int o3 = Sign(Cross(c, d, a));
    const int o4 = Sign(Cross(c, d, b));
    if (o1 != o2 && o3 != o4) {
        return true;
    }
    return (o1 == 0 && OnSegment(c, a, b)) || (o2 == 0 && OnSegment(d, a, b)) ||
           (o3 == 0 && OnSegment(a, c, d)) || (o4 == 0 && OnSegment(b, c, d));
}

// Point p turned back from space k to space 0.
Point IntoSpaceZero(Point p, std::size_t k, std::size_t z) {
    const double gamma = 2.0 * kPi * static_cast<double>(k) / static_cast<double>(z);
    return Point{std::cos(gamma) * p.x - std::sin(gamma) * p.y,
                 std::sin(gamma) * p.x + std::cos(gamma) * p.y};
}

// The centre of the circle of radius rho through a and b that lies on the side of the ring
// centre: the fillet bulges outward, toward the root.
Point CentreThrough(Point a, Point b, double rho) {
    const Point mid{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    const double half = std::hypot(b.x - a.x, b.y - a.y) / 2.0;
    const double h = std::sqrt(std::max(rho * rho - half * half, 0.0));
    const Point n{-(b.y - a.y) / (2.0 * half), (b.x - a.x) / (2.0 * half)};
    const Point c1{mid.x + h * n.x, mid.y + h * n.y};
    const Point c2{mid.x - h * n.x, mid.y - h * n.y};
    return std::hypot(c1.x, c1.y) < std::hypot(c2.x, c2.y) ? c1 : c2;
}

// Checks the flank and fillet of the upper side of space k (flank 1 and fillet 1, tip to root).
std::string CheckFlankAndFillet(const GearData& g, const RingCase& c, const RingSpaceLayout& layout,
                                std::size_t k, std::size_t perSpace) {
    const std::size_t z = static_cast<std::size_t>(g.z);
    const Involute involute(c);
    const double mn = g.mn;
    std::ostringstream fail;
    // Flank 1: every point on the involute; the first one may have been put on the tooth centre
    // line when the ring tooth has no tip land, the last one on the space centre line when the
    // space has neither fillet nor root arc.
    const ProfileSegment& flank = g.segments[k * perSpace];
    for (std::size_t i = 0; i < flank.size(); ++i) {
        if ((i == 0 && !layout.tipArc) ||
            (i + 1 == flank.size() && !layout.fillets && !layout.rootArc)) {
            continue;
        }
        const Point p = IntoSpaceZero(flank[i], k, z);
        const double R = std::hypot(p.x, p.y);
        const double off = std::atan2(p.y, p.x) - involute.AngleAt(R);
        if (!(std::abs(off) * R < 1e-9 * mn)) {
            fail << "flank point off the involute by " << off * R << " mm at R=" << R;
            return fail.str();
        }
    }
    if (!layout.fillets) {
        return {};
    }
    // Fillet 1: an arc of radius 0.25 mn, tangent to the flank where it leaves it (its radius
    // there lies along the flank normal, which touches the base circle) and tangent to the root
    // circle from inside (its centre 0.25 mn inside it). It ends on the root circle, or on the
    // space centre line where it meets the fillet of the other flank.
    const ProfileSegment& fillet = g.segments[k * perSpace + 1];
    const double rho = 0.25 * mn;
    const Point first = IntoSpaceZero(fillet.front(), k, z);
    const Point last = IntoSpaceZero(fillet.back(), k, z);
    const Point centre = CentreThrough(first, last, rho);
    for (const Point& q : fillet) {
        const Point p = IntoSpaceZero(q, k, z);
        if (!(std::abs(std::hypot(p.x - centre.x, p.y - centre.y) - rho) < 1e-9 * mn)) {
            fail << "fillet point off its circle by "
                 << std::hypot(p.x - centre.x, p.y - centre.y) - rho;
            return fail.str();
        }
    }
    const double nx = (first.x - centre.x) / rho;
    const double ny = (first.y - centre.y) / rho;
    const double normalToBase = std::abs(first.x * ny - first.y * nx);
    // (The points of a far space carry the rounding of their turn, some 1e-16 of the radius,
    // which the short lever rho magnifies.)
    if (!(std::abs(normalToBase - involute.rb) < 1e-9 * mn + 1e-11 * g.rf)) {
        fail << "fillet not tangent to the flank: its normal passes " << normalToBase - involute.rb
             << " mm off the base circle";
        return fail.str();
    }
    if (!(std::abs(std::hypot(centre.x, centre.y) + rho - g.rf) < 1e-9 * mn)) {
        fail << "fillet not tangent to the root circle: "
             << std::hypot(centre.x, centre.y) + rho - g.rf;
        return fail.str();
    }
    const double lastR = std::hypot(last.x, last.y);
    const bool onRoot = std::abs(lastR - g.rf) < 1e-9 * mn;
    const bool onCentreLine = std::abs(last.y) < 1e-12 * g.rf && !layout.rootArc;
    if (!onRoot && !onCentreLine) {
        fail << "fillet ends neither on the root circle nor on the space centre line (R=" << lastR
             << ", y=" << last.y << ")";
        return fail.str();
    }
    return {};
}

// Checks one generated outline; returns an empty text when every property holds.
std::string CheckOutline(const GearData& g, const RingCase& c) {
    const std::size_t z = static_cast<std::size_t>(g.z);
    const ToothProfile& segs = g.segments;
    if (segs.empty() || segs.size() % z != 0) {
        return "segment count is not a multiple of z";
    }
    const std::size_t perSpace = segs.size() / z;
    const RingSpaceLayout layout = RingOutlineLayout(g);
    const std::size_t expected =
        2 + (layout.fillets ? 2 : 0) + (layout.rootArc ? 1 : 0) + (layout.tipArc ? 1 : 0);
    if (perSpace != expected) {
        return "segments per space do not match the layout";
    }
    if (!(g.ra >= g.rb) || !(g.ra < g.rf) || !(g.rOuter > g.rf)) {
        return "circles out of order";
    }
    const double closeTol = 1e-12 * g.rf;
    const double radiusTol = 1e-9 * g.mn;
    std::ostringstream fail;

    // Closure, finiteness and the annulus between tip and root circle.
    for (std::size_t i = 0; i < segs.size(); ++i) {
        const ProfileSegment& s = segs[i];
        if (s.size() < 2) {
            fail << "segment " << i << " has fewer than two points";
            return fail.str();
        }
        const ProfileSegment& next = segs[(i + 1) % segs.size()];
        if (std::abs(s.back().x - next.front().x) > closeTol ||
            std::abs(s.back().y - next.front().y) > closeTol) {
            fail << "gap after segment " << i;
            return fail.str();
        }
        for (const Point& p : s) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                fail << "non-finite point in segment " << i;
                return fail.str();
            }
            const double R = std::hypot(p.x, p.y);
            if (R < g.ra - radiusTol || R > g.rf + radiusTol) {
                fail << "point at R=" << R << " outside ra=" << g.ra << " .. rf=" << g.rf
                     << " in segment " << i;
                return fail.str();
            }
        }
    }

    for (const std::size_t k : {std::size_t{0}, z / 2, z - 1}) {
        const std::string flank = CheckFlankAndFillet(g, c, layout, k, perSpace);
        if (!flank.empty()) {
            fail << "space " << k << ": " << flank;
            return fail.str();
        }
    }

    // One polygon: every segment after the first starts where the previous one ended.
    std::vector<Point> poly;
    std::vector<std::size_t> spaceStart(z + 1, 0);
    for (std::size_t i = 0; i < segs.size(); ++i) {
        if (i % perSpace == 0) {
            spaceStart[i / perSpace] = poly.size();
        }
        poly.insert(poly.end(), segs[i].begin() + (i == 0 ? 0 : 1), segs[i].end());
    }
    poly.pop_back();  // the last point repeats the first
    spaceStart[z] = poly.size();
    const std::size_t n = poly.size();

    double area2 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = poly[i];
        const Point b = poly[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
        if (a.x == b.x && a.y == b.y) {
            fail << "repeated point at index " << i << " (R=" << std::hypot(a.x, a.y) << ")";
            return fail.str();
        }
    }
    if (!(area2 < 0.0)) {
        return "outline does not turn clockwise";
    }

    // No self-intersection. The spaces are copies of one another turned about the axis, so a
    // space against itself and its neighbours stands for the whole outline; check two spaces.
    for (const std::size_t centre : {std::size_t{0}, z / 2}) {
        std::vector<std::size_t> edges;  // edge i runs from poly[i] to poly[i + 1]
        for (const std::size_t t : {(centre + z - 1) % z, centre, (centre + 1) % z}) {
            for (std::size_t i = spaceStart[t]; i < spaceStart[t + 1]; ++i) {
                edges.push_back(i);
            }
        }
        struct Box {
            double x0, x1, y0, y1;
            std::size_t edge;
        };
        std::vector<Box> boxes;
        for (const std::size_t e : edges) {
            const Point a = poly[e];
            const Point b = poly[(e + 1) % n];
            boxes.push_back(Box{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y),
                                std::max(a.y, b.y), e});
        }
        std::sort(boxes.begin(), boxes.end(),
                  [](const Box& l, const Box& r) { return l.x0 < r.x0; });
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && boxes[j].x0 <= boxes[i].x1; ++j) {
                if (boxes[j].y0 > boxes[i].y1 || boxes[j].y1 < boxes[i].y0) {
                    continue;
                }
                const std::size_t e = boxes[i].edge;
                const std::size_t f = boxes[j].edge;
                if ((e + 1) % n == f || (f + 1) % n == e) {
                    continue;  // neighbouring edges share their common point
                }
                if (SegmentsMeet(poly[e], poly[(e + 1) % n], poly[f], poly[(f + 1) % n])) {
                    fail << "outline crosses itself near R=" << std::hypot(poly[e].x, poly[e].y)
                         << " and R=" << std::hypot(poly[f].x, poly[f].y);
                    return fail.str();
                }
            }
        }
    }
    return {};
}

struct GridResult {
    int cases = 0;
    int valid = 0;
    int crossingFillets = 0;  // spaces whose fillets meet on the centre line
    int pointed = 0;          // rings whose tip circle was moved out to a pointed tooth
    std::vector<std::string> faults;
};

void RunCase(const RingCase& c, GridResult& result) {
    const GearData g = MakeRing(c);
    ++result.cases;
    if (g.valid == 0) {
        if (!g.segments.empty()) {
            result.faults.push_back(Describe(c) + ": invalid ring with an outline");
        }
        return;
    }
    ++result.valid;
    const RingSpaceLayout layout = RingOutlineLayout(g);
    if (layout.fillets && !layout.rootArc) {
        ++result.crossingFillets;
    }
    result.pointed += g.pointed != 0 ? 1 : 0;
    const std::string fault = CheckOutline(g, c);
    if (!fault.empty()) {
        result.faults.push_back(Describe(c) + ": " + fault);
    }
}

void ExpectNoFaults(const GridResult& result) {
    const std::size_t shown = std::min<std::size_t>(result.faults.size(), 25);
    for (std::size_t i = 0; i < shown; ++i) {
        ADD_FAILURE() << result.faults[i];
    }
    EXPECT_TRUE(result.faults.empty())
        << result.faults.size() << " of " << result.valid << " valid outlines break a property";
}

const double kModules[] = {0.05, 0.3, 1.0, 2.5, 8.0, 25.0, 60.0};

}  // namespace

// Small and medium tooth counts over the whole range of shift, pressure angle, helix angle and
// allowance; module and density change from case to case.
TEST(RingOutlineProperties, HoldOverTheDesignRange) {
    const int64_t teeth[] = {6, 7, 8, 9, 10, 12, 15, 19, 24, 30, 40, 60, 90};
    const double shifts[] = {-0.5, -0.25, 0.0, 0.3, 0.6, 1.0, 1.5};
    const double pressureAngles[] = {10.0, 14.5, 20.0, 25.0, 30.0, 35.0};
    const double helixAngles[] = {0.0, 15.0, 30.0, 45.0};
    const double allowances[] = {0.0, 0.1};
    const int densities[] = {1, 3, 1, 16, 1, 4, 1};
    GridResult result;
    int index = 0;
    for (const int64_t z : teeth) {
        for (const double x : shifts) {
            for (const double an : pressureAngles) {
                for (const double beta : helixAngles) {
                    for (const double as : allowances) {
                        const double mn = kModules[index % 7];
                        const int d = densities[(index / 7) % 7];
                        RunCase(RingCase{mn, z, x, an, beta, as, 0.0, d}, result);
                        ++index;
                    }
                }
            }
        }
    }
    ExpectNoFaults(result);
    EXPECT_GT(result.valid, result.cases * 9 / 10) << result.valid << " of " << result.cases;
    // The grid reaches the narrow spaces whose fillets meet before the root circle.
    EXPECT_GT(result.crossingFillets, 0);
}

// Large rings, sparsely: many teeth make a long outline with tiny angular steps.
TEST(RingOutlineProperties, HoldForLargeToothCounts) {
    GridResult result;
    for (const int64_t z : {150, 400, 1000}) {
        for (const double x : {-0.5, 0.0, 1.5}) {
            for (const double an : {10.0, 20.0, 35.0}) {
                for (const double beta : {0.0, 45.0}) {
                    for (const int d : {1, 3}) {
                        RunCase(RingCase{z == 1000 ? 60.0 : 0.05, z, x, an, beta, 0.05, 0.0, d},
                                result);
                    }
                }
            }
        }
    }
    RunCase(RingCase{0.12, 999, 0.335, 20.0, 0.0, 0.0, 0.0, 16}, result);
    ExpectNoFaults(result);
    EXPECT_EQ(result.valid, result.cases);
}

// A tip circle raised against interference, or a space widened so far that the ring teeth
// become pointed, moves the tip land outward.
TEST(RingOutlineProperties, HoldForRaisedTipsAndPointedTeeth) {
    GridResult result;
    int index = 0;
    for (const int64_t z : {6, 10, 20, 45, 120}) {
        for (const double x : {-0.5, 0.0, 0.7, 1.5}) {
            for (const double an : {10.0, 20.0, 35.0}) {
                for (const double rise : {0.0, 0.1, 0.5, 1.0, 1.8}) {
                    for (const double as : {0.05, 1.2}) {
                        const int d = index % 3 == 0 ? 3 : 1;
                        RunCase(RingCase{kModules[index % 7], z, x, an, 20.0, as, rise, d}, result);
                        ++index;
                    }
                }
            }
        }
    }
    ExpectNoFaults(result);
    EXPECT_GT(result.pointed, 0);
}
