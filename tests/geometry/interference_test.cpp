// Interference check of internal pairs: the polar table lookup, the depth against the check
// measured point by point over every outline point, and against the overlap of the two outlines
// found by testing every vertex inside the other gear's polygon.
#include "geometry/interference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/external_outline.h"
#include "geometry/ring_outline.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// ---- The check measured point by point: every outline point of both gears, every step ----

struct Sample {
    double u;
    double R;
};

double FoldAngle(double phi, double pitch) {
    return std::abs(phi - pitch * std::round(phi / pitch));
}

// All points of all teeth, folded into one half pitch, sorted by the folded angle.
std::vector<Sample> FullTable(const GearData& gear) {
    const double pitch = 2.0 * kPi / static_cast<double>(gear.z);
    std::vector<Sample> table;
    for (const ProfileSegment& s : gear.segments) {
        for (const Point& p : s) {
            table.push_back(Sample{FoldAngle(std::atan2(p.y, p.x), pitch), std::hypot(p.x, p.y)});
        }
    }
    std::stable_sort(table.begin(), table.end(),
                     [](const Sample& l, const Sample& r) { return l.u < r.u; });
    return table;
}

// Radius and slope at u by bisection between the samples around it.
void RadiusAt(const std::vector<Sample>& t, double u, double& R, double& slope) {
    slope = 0.0;
    if (u <= t.front().u) {
        R = t.front().R;
        return;
    }
    if (u >= t.back().u) {
        R = t.back().R;
        return;
    }
    std::size_t lo = 0;
    std::size_t hi = t.size() - 1;
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (u < t[mid].u) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    const double du = t[hi].u - t[lo].u;
    if (du < 1e-15) {
        R = t[lo].R;
        return;
    }
    slope = (t[hi].R - t[lo].R) / du;
    R = t[lo].R + slope * (u - t[lo].u);
}

double PointByPointDepth(const GearData& pinion, const GearData& ring, double a, int steps) {
    double depth = -1e9;
    const std::vector<Sample> tp = FullTable(pinion);
    const std::vector<Sample> tr = FullTable(ring);
    const double z1 = static_cast<double>(pinion.z);
    const double z2 = static_cast<double>(ring.z);
    const double pp = 2.0 * kPi / z1;
    const double pr = 2.0 * kPi / z2;
    const double reach = pinion.ra + pinion.mn;
    for (int s = 0; s < steps; ++s) {
        const double t1 = s * pp / steps;
        const double t2 = t1 * z1 / z2;
        for (const ProfileSegment& seg : pinion.segments) {
            for (const Point& p : seg) {
                const double X = a + p.x * std::cos(t1) - p.y * std::sin(t1);
                const double Y = p.x * std::sin(t1) + p.y * std::cos(t1);
                const double Xr = X * std::cos(-t2) - Y * std::sin(-t2);
                const double Yr = X * std::sin(-t2) + Y * std::cos(-t2);
                const double R = std::sqrt(Xr * Xr + Yr * Yr);
                if (!(R > ring.ra)) {
                    continue;
                }
                double Rr = 0.0;
                double slope = 0.0;
                RadiusAt(tr, FoldAngle(std::atan2(Yr, Xr), pr), Rr, slope);
                if (Rr < R) {
                    depth = std::max(depth, (R - Rr) / std::sqrt((slope / R) * (slope / R) + 1.0));
                }
            }
        }
        for (const ProfileSegment& seg : ring.segments) {
            for (const Point& p : seg) {
                const double X = p.x * std::cos(t2) - p.y * std::sin(t2) - a;
                const double Y = p.x * std::sin(t2) + p.y * std::cos(t2);
                if (!(X * X + Y * Y <= reach * reach)) {
                    continue;
                }
                const double R = std::sqrt(X * X + Y * Y);
                double Rp = 0.0;
                double slope = 0.0;
                RadiusAt(tp, FoldAngle(std::atan2(Y, X) - t1, pp), Rp, slope);
                if (Rp > R) {
                    const double q = slope / std::max(R, 1e-9);
                    depth = std::max(depth, (Rp - R) / std::sqrt(q * q + 1.0));
                }
            }
        }
    }
    return depth;
}

// ---- The overlap of the two outlines as polygons ----

// A closed polygon around an origin, its edges sorted into sectors of polar angle, so that a ray
// from the origin outward meets only the edges of its own sector.
struct SectorPolygon {
    std::vector<Point> points;
    std::vector<std::vector<std::size_t>> sectors;  // edge i runs from point i to point i + 1
};

std::size_t SectorOf(Point p, std::size_t count) {
    const double turn = (std::atan2(p.y, p.x) + kPi) / (2.0 * kPi);
    return std::min(static_cast<std::size_t>(turn * static_cast<double>(count)), count - 1);
}

SectorPolygon SortIntoSectors(const std::vector<Point>& points) {
    SectorPolygon sp{points, std::vector<std::vector<std::size_t>>(4096)};
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t a = SectorOf(points[i], 4096);
        std::size_t b = SectorOf(points[(i + 1) % n], 4096);
        if (a > b) {
            std::swap(a, b);
        }
        // An edge across the negative x axis belongs to the sectors at both ends of the range.
        if (b - a > 2048) {
            sp.sectors[a].push_back(i);
            sp.sectors[b].push_back(i);
            continue;
        }
        for (std::size_t k = a; k <= b; ++k) {
            sp.sectors[k].push_back(i);
        }
    }
    return sp;
}

// Even-odd test: how often the ray from the origin through p, beyond p, crosses the polygon.
bool InsidePolygon(const SectorPolygon& sp, Point p) {
    const std::size_t n = sp.points.size();
    const double dx = p.x;
    const double dy = p.y;
    bool inside = false;
    for (const std::size_t i : sp.sectors[SectorOf(p, sp.sectors.size())]) {
        const Point a = sp.points[i];
        const Point b = sp.points[(i + 1) % n];
        // Solve p + t (dx, dy) = a + s (b - a) for t > 0, 0 <= s < 1.
        const double ex = b.x - a.x;
        const double ey = b.y - a.y;
        const double det = ex * dy - ey * dx;
        if (det == 0.0) {
            continue;
        }
        const double s = (dx * (a.y - p.y) - dy * (a.x - p.x)) / det;
        const double t = (ex * (a.y - p.y) - ey * (a.x - p.x)) / det;
        if (t > 0.0 && s >= 0.0 && s < 1.0) {
            inside = !inside;
        }
    }
    return inside;
}

double DistanceToEdge(Point a, Point b, Point p) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t =
        len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Distance from p to the polygon, searching the sectors outward from p's own: an edge k sectors
// away lies at least |p| sin((k - 1) w) from p, w being the width of a sector.
double DistanceToPolygon(const SectorPolygon& sp, Point p) {
    const std::size_t count = sp.sectors.size();
    const std::size_t n = sp.points.size();
    const double w = 2.0 * kPi / static_cast<double>(count);
    const double r = std::hypot(p.x, p.y);
    const std::size_t home = SectorOf(p, count);
    double best = 1e300;
    for (std::size_t k = 0; k <= count / 2; ++k) {
        const double angle = (static_cast<double>(k) - 1.0) * w;
        if (angle > 0.0 && (angle >= kPi / 2.0 || r * std::sin(angle) > best)) {
            break;
        }
        for (const std::size_t sector : {(home + k) % count, (home + count - k) % count}) {
            for (const std::size_t i : sp.sectors[sector]) {
                best = std::min(best, DistanceToEdge(sp.points[i], sp.points[(i + 1) % n], p));
            }
        }
    }
    return best;
}

std::vector<Point> Polygon(const GearData& g) {
    std::vector<Point> poly;
    for (const ProfileSegment& s : g.segments) {
        poly.insert(poly.end(), s.begin(), s.end() - 1);
    }
    return poly;
}

// The deepest vertex of either outline inside the other gear, by its distance to the other
// outline: the ring's material lies outside its outline, the pinion's inside. 0 without overlap.
double PolygonOverlap(const GearData& pinion, const GearData& ring, double a, int steps) {
    const std::vector<Point> pinionPoly = Polygon(pinion);
    const std::vector<Point> ringPoly = Polygon(ring);
    const SectorPolygon pinionSectors = SortIntoSectors(pinionPoly);
    const SectorPolygon ringSectors = SortIntoSectors(ringPoly);
    const double z1 = static_cast<double>(pinion.z);
    const double z2 = static_cast<double>(ring.z);
    double depth = 0.0;
    for (int s = 0; s < steps; ++s) {
        const double t1 = s * 2.0 * kPi / z1 / steps;
        const double t2 = t1 * z1 / z2;
        // Pinion vertices in the ring frame.
        for (const Point& p : pinionPoly) {
            const Point q{a + p.x * std::cos(t1) - p.y * std::sin(t1),
                          p.x * std::sin(t1) + p.y * std::cos(t1)};
            const Point r{q.x * std::cos(t2) + q.y * std::sin(t2),
                          -q.x * std::sin(t2) + q.y * std::cos(t2)};
            if (std::hypot(r.x, r.y) > ring.ra && !InsidePolygon(ringSectors, r)) {
                depth = std::max(depth, DistanceToPolygon(ringSectors, r));
            }
        }
        // Ring vertices in the pinion frame.
        for (const Point& p : ringPoly) {
            const Point q{p.x * std::cos(t2) - p.y * std::sin(t2) - a,
                          p.x * std::sin(t2) + p.y * std::cos(t2)};
            const Point r{q.x * std::cos(t1) + q.y * std::sin(t1),
                          -q.x * std::sin(t1) + q.y * std::cos(t1)};
            if (std::hypot(r.x, r.y) < pinion.ra && InsidePolygon(pinionSectors, r)) {
                depth = std::max(depth, DistanceToPolygon(pinionSectors, r));
            }
        }
    }
    return depth;
}

// ---- Pairs ----

struct PairCase {
    const char* name;
    double m;
    int64_t z1, z2;
    double x1, x2;
    double alphaNDeg, betaDeg;
    double a;           // centre distance; 0: the operating centre distance of the shifts
    double spread;      // added to the centre distance
    double jn;          // backlash, split over both gears
    bool raiseRingTip;  // ring tip raised to keep off the pinion fillet
};

struct Pair {
    GearData pinion;
    GearData ring;
};

// Centre distance of an internal pair at its operating pressure angle for the given shifts.
double OperatingCentreDistance(double m, int64_t z1, int64_t z2, double x1, double x2,
                               double alphaNDeg, double betaDeg) {
    const double cosB = std::cos(betaDeg * kDeg);
    const double alphaT = std::atan(std::tan(alphaNDeg * kDeg) / cosB);
    const double diff = static_cast<double>(z2 - z1);
    const double invW =
        std::tan(alphaT) - alphaT + 2.0 * (x2 - x1) * std::tan(alphaNDeg * kDeg) / diff;
    double w = std::cbrt(3.0 * invW);
    for (int i = 0; i < 40; ++i) {
        w -= (std::tan(w) - w - invW) / (std::tan(w) * std::tan(w));
    }
    return m * diff / (2.0 * cosB) * std::cos(alphaT) / std::cos(w);
}

const PairCase kPairs[] = {
    {"ring tip in the pinion root fillet", 2.0, 20, 40, 0.0, 0.0, 20.0, 0.0, 20.0, 0.0, 0.0, false},
    {"the same with the ring tip raised", 2.0, 20, 40, 0.0, 0.0, 20.0, 0.0, 20.0, 0.0, 0.0, true},
    {"tooth difference 1", 2.0, 20, 21, 0.0, 0.0, 20.0, 0.0, 1.0, 0.0, 0.0, false},
    {"tooth difference 4, shifted", 1.5, 24, 28, 0.2, 0.6, 20.0, 0.0, 0.0, 0.0, 0.0, false},
    {"start-up internal pair", 0.12, 333, 999, 0.0, 0.335, 20.0, 0.0, 40.0, 0.0, 0.0, true},
    {"start-up internal pair, tip not raised", 0.12, 333, 999, 0.0, 0.335, 20.0, 0.0, 40.0, 0.0,
     0.0, false},
    {"start-up internal pair 0.04 mm too far apart: no backlash", 0.12, 333, 999, 0.0, 0.335, 20.0,
     0.0, 40.0, 0.04, 0.0, true},
    {"helical with backlash, too far apart", 1.0, 17, 53, 0.3, 0.5, 20.0, 25.0, 0.0, 0.2, 0.08,
     false},
    {"undercut pinion of 8 teeth", 2.5, 8, 30, 0.0, 0.0, 20.0, 0.0, 0.0, 0.0, 0.0, false},
    {"ring fillets crossing at the space bottom", 2.0, 22, 30, 0.0, 0.5, 20.0, 0.0, 0.0, 0.0, 0.0,
     true},
    {"25 degree pressure angle, too far apart", 3.0, 13, 39, 0.4, 0.8, 25.0, 0.0, 0.0, 0.2, 0.0,
     false},
    {"fine helical pair of many teeth", 0.3, 150, 180, 0.0, 0.2, 20.0, 12.0, 0.0, 0.0, 0.0, true},
    {"pinion far inside the ring", 1.0, 20, 100, 0.0, 0.0, 20.0, 0.0, 5.0, 0.0, 0.0, false},
};

double CentreDistance(const PairCase& c) {
    const double a =
        c.a > 0.0 ? c.a
                  : OperatingCentreDistance(c.m, c.z1, c.z2, c.x1, c.x2, c.alphaNDeg, c.betaDeg);
    return a + c.spread;
}

// Pinion and ring as the Internal tab makes them, at density d.
Pair MakePair(const PairCase& c, int d) {
    Pair p;
    p.pinion.mn = c.m;
    p.pinion.z = c.z1;
    p.pinion.x = c.x1;
    p.pinion.alphaN = c.alphaNDeg * kDeg;
    p.pinion.beta = c.betaDeg * kDeg;
    const double allowance = c.jn / (2.0 * std::cos(c.alphaNDeg * kDeg));
    p.pinion.As = allowance;
    GenerateExternalGear(p.pinion, d);
    GenerateRingGear(p.ring, c.m, c.z2, c.x2, c.alphaNDeg, 10.0, 6.0, allowance, c.betaDeg, 1, d,
                     0.0);
    if (c.raiseRingTip) {
        const double limit = RingTipLimit(p.pinion, p.ring, CentreDistance(c)) + 0.0001 * c.m;
        if (p.ring.ra < limit) {
            GenerateRingGear(p.ring, c.m, c.z2, c.x2, c.alphaNDeg, 10.0, 6.0, allowance, c.betaDeg,
                             1, d, limit);
        }
    }
    return p;
}

}  // namespace

TEST(PolarTable, LookupAtTheEndsAndBetweenSamples) {
    GearData square;  // four points of a square around the origin, as a 4-tooth "gear"
    square.z = 4;
    square.segments = {{{2.0, 0.0}, {1.0, 1.0}},
                       {{0.0, 2.0}, {-1.0, 1.0}},
                       {{-2.0, 0.0}, {-1.0, -1.0}},
                       {{0.0, -2.0}, {1.0, -1.0}}};
    const PolarTable table = BuildPolarTable(square);
    ASSERT_GE(table.count, 2);
    ASSERT_NEAR(table.pitch, kPi / 2.0, 1e-15);
    // The samples fold to u = 0 (R = 2) and u = pi/4 (R = sqrt 2).
    const struct {
        const char* name;
        double u, R, slope;
    } cases[] = {
        {"below the first sample", -0.1, 2.0, 0.0},
        {"on the first sample", 0.0, 2.0, 0.0},
        {"halfway", kPi / 8.0, (2.0 + std::sqrt(2.0)) / 2.0, (std::sqrt(2.0) - 2.0) / (kPi / 4.0)},
        {"on the last sample", kPi / 4.0, std::sqrt(2.0), 0.0},
        {"beyond the last sample", 1.0, std::sqrt(2.0), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PolarRadius r = PolarRadiusAt(table, c.u);
        EXPECT_NEAR(r.R, c.R, 1e-13);
        EXPECT_NEAR(r.slope, c.slope, 1e-12);
    }
}

TEST(PolarTable, SamplesCloserThanTheResolutionGiveTheLowerRadius) {
    GearData gear;
    gear.z = 1;
    // Two points at almost the same angle (5e-16 rad apart) and different radii, and a third
    // far off, so that u falls between the first two.
    const double phi = 0.3;
    gear.segments = {{{std::cos(phi), std::sin(phi)},
                      {3.0 * std::cos(phi + 5e-16), 3.0 * std::sin(phi + 5e-16)},
                      {2.0 * std::cos(1.0), 2.0 * std::sin(1.0)}}};
    const PolarTable table = BuildPolarTable(gear);
    ASSERT_EQ(table.count, 3);
    const double uLow = table.samples[0].u;
    const double uHigh = table.samples[1].u;
    ASSERT_GT(uHigh, uLow);
    ASSERT_LT(uHigh - uLow, 1e-15);
    const PolarRadius r = PolarRadiusAt(table, uLow + (uHigh - uLow) / 2.0);
    EXPECT_EQ(r.slope, 0.0);
    EXPECT_EQ(r.R, table.samples[0].R);
}

// The search passes over most of both outlines; it must still find what measuring every point
// of both outlines at every step finds.
TEST(InterferenceDepth, EqualsTheDepthMeasuredOverEveryPoint) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        const Pair p = MakePair(c, 3);
        ASSERT_EQ(p.pinion.valid, 1);
        ASSERT_EQ(p.ring.valid, 1);
        const double a = CentreDistance(c);
        const double full = PointByPointDepth(p.pinion, p.ring, a, 24);
        const double fast = InterferenceDepth(p.pinion, p.ring, a, 24);
        if (full == -1e9) {
            EXPECT_EQ(fast, -1e9);
        } else {
            EXPECT_NEAR(fast, full, 1e-12);
        }
    }
}

// The same over a grid of pairs: tooth differences from 1 to 40, shifts, pressure and helix
// angles, centre distances on both sides of the operating one, with and without the raised tip.
TEST(InterferenceDepth, EqualsTheDepthMeasuredOverEveryPointOverAGrid) {
    int cases = 0;
    int overlapping = 0;
    int index = 0;
    for (const int64_t z1 : {8, 13, 24, 41}) {
        for (const int64_t diff : {1, 3, 7, 15, 40}) {
            for (const double spread : {-0.3, 0.0, 0.15}) {
                const double shifts[][2] = {{0.0, 0.0}, {0.4, 0.9}, {-0.3, 0.2}};
                const double* x = shifts[index % 3];
                const double an = index % 4 == 0 ? 25.0 : 20.0;
                const double beta = index % 5 == 0 ? 0.0 : 14.0;
                const PairCase c{"grid",
                                 1.0,
                                 z1,
                                 z1 + diff,
                                 x[0],
                                 x[1],
                                 an,
                                 beta,
                                 0.0,
                                 spread,
                                 index % 2 == 0 ? 0.05 : 0.0,
                                 index % 3 == 1};
                ++index;
                const Pair p = MakePair(c, 3);
                if (p.pinion.valid == 0 || p.ring.valid == 0) {
                    continue;
                }
                const double a = CentreDistance(c);
                if (!(a > 0.0)) {
                    continue;
                }
                ++cases;
                const double full = PointByPointDepth(p.pinion, p.ring, a, 24);
                const double fast = InterferenceDepth(p.pinion, p.ring, a, 24);
                overlapping += full > 0.0 ? 1 : 0;
                if (full == -1e9) {
                    EXPECT_EQ(fast, -1e9) << "z1 " << z1 << " z2 " << z1 + diff;
                } else {
                    EXPECT_NEAR(fast, full, 1e-12) << "z1 " << z1 << " z2 " << z1 + diff;
                }
            }
        }
    }
    EXPECT_GT(cases, 50);
    EXPECT_GT(overlapping, 10);
    EXPECT_GT(cases - overlapping, 10);
}

// The depth is the radial overlap turned normal to the outline, an estimate that runs high in
// corners (a ring tip in the pinion fillet); the polygons of the two outlines, tested vertex by
// vertex, must give the report the same verdict.
TEST(InterferenceDepth, GivesTheVerdictOfThePolygonOverlap) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        const Pair p = MakePair(c, 3);
        const double a = CentreDistance(c);
        const double depth = InterferenceDepth(p.pinion, p.ring, a, 24);
        const double overlap = PolygonOverlap(p.pinion, p.ring, a, 24);
        const double limit = 0.002 * c.m;
        EXPECT_EQ(depth > limit, overlap > limit) << "depth " << depth << ", polygons " << overlap;
        // Where the outlines merely touch, both measures agree.
        if (overlap > 0.0 && overlap < 0.001 * c.m) {
            EXPECT_NEAR(depth, overlap, overlap) << "depth " << depth << ", polygons " << overlap;
        }
    }
}

TEST(InterferenceDepth, MatchesTheWorkedExamples) {
    // 20 / 40 teeth at a = 20: the ring tip runs into the pinion's root fillet by about
    // 0.137 mm. The 24 positions and the points of density 3 see 0.139 of it; finer steps and
    // more points converge on 0.143, so the check allows what the sampling leaves open.
    Pair p = MakePair(kPairs[0], 3);
    EXPECT_NEAR(InterferenceDepth(p.pinion, p.ring, 20.0, 24), 0.137, 0.003);
    // Raised to just beyond the point where the pinion's involute begins, it stays clear.
    // (The worked figures, 38.396 and a tip circle of about 76.791, differ by half a unit in the
    // last place between themselves.)
    const double limit = RingTipLimit(p.pinion, p.ring, 20.0) + 0.0002;
    EXPECT_NEAR(limit, 38.396, 0.001);
    GenerateRingGear(p.ring, 2.0, 40, 0.0, 20.0, 10.0, 6.0, 0.0, 0.0, 1, 3, limit);
    EXPECT_NEAR(2.0 * p.ring.ra, 76.791, 0.0005);
    EXPECT_NEAR(p.ring.k, 0.198, 0.0005);
    EXPECT_LT(InterferenceDepth(p.pinion, p.ring, 20.0, 24), 0.001);
    // One tooth difference: the tips run into each other.
    const Pair q = MakePair(kPairs[2], 3);
    EXPECT_NEAR(InterferenceDepth(q.pinion, q.ring, 1.0, 24), 1.78, 0.005);
}

// An outline that does not come as z equal teeth (here each gear as one long segment) cannot be
// taken tooth by tooth; it is measured whole, with the same result.
TEST(InterferenceDepth, OutlinesNotMadeOfEqualTeethAreMeasuredWhole) {
    for (const std::size_t c : {std::size_t{0}, std::size_t{2}}) {
        SCOPED_TRACE(kPairs[c].name);
        Pair p = MakePair(kPairs[c], 3);
        const double a = CentreDistance(kPairs[c]);
        const double split = InterferenceDepth(p.pinion, p.ring, a, 24);
        for (GearData* g : {&p.pinion, &p.ring}) {
            ProfileSegment whole;
            for (const ProfileSegment& s : g->segments) {
                whole.insert(whole.end(), s.begin(), s.end());
            }
            g->segments = {whole};
        }
        EXPECT_NEAR(InterferenceDepth(p.pinion, p.ring, a, 24), split, 1e-12);
        EXPECT_NEAR(PointByPointDepth(p.pinion, p.ring, a, 24), split, 1e-12);
    }
}

TEST(InterferenceDepth, NothingNearOrNothingToCheck) {
    const Pair far = MakePair(kPairs[12], 3);
    EXPECT_EQ(InterferenceDepth(far.pinion, far.ring, 5.0, 24), -1e9);
    const Pair p = MakePair(kPairs[0], 1);
    GearData empty = p.ring;
    empty.segments.clear();
    EXPECT_EQ(InterferenceDepth(p.pinion, empty, 20.0, 24), -1e9);
    EXPECT_EQ(InterferenceDepth(p.pinion, p.ring, 20.0, 0), -1e9);
    EXPECT_EQ(InterferenceDepth(p.pinion, p.ring, std::nan(""), 24), -1e9);
}

// The check of a pair as the Internal tab asks for it keeps its last answer while the teeth and
// the centre distance stay as they were. Run as one sequence, so that each design follows
// another: any input that shapes a tooth, changed alone, must bring a fresh answer, equal to
// the check of copies regenerated at density 3; the face width must not.
TEST(InternalPairInterference, AnswersEachDesignAsIfCheckedAfresh) {
    struct Step {
        const char* name;
        PairCase pair;
        double faceWidth;
    };
    // Variations of the pair whose ring tip runs into the pinion fillet, at its fixed centre
    // distance, one input each.
    auto variant = [](void (*change)(PairCase&)) {
        PairCase c = kPairs[0];
        change(c);
        return c;
    };
    // Each change follows the unchanged pair, so that it is the only difference.
    const Step kSteps[] = {
        {"ring tip in the pinion fillet", kPairs[0], 10.0},
        {"the same, wider", kPairs[0], 30.0},
        {"ring tip raised", kPairs[1], 30.0},
        {"the first again", kPairs[0], 10.0},
        {"pinion shift", variant([](PairCase& c) { c.x1 = 0.05; }), 10.0},
        {"the first again", kPairs[0], 10.0},
        {"ring shift", variant([](PairCase& c) { c.x2 = 0.05; }), 10.0},
        {"the first again", kPairs[0], 10.0},
        {"centre distance", variant([](PairCase& c) { c.spread = 0.05; }), 10.0},
        {"the first again", kPairs[0], 10.0},
        {"backlash", variant([](PairCase& c) { c.jn = 0.05; }), 10.0},
        {"the first again", kPairs[0], 10.0},
        {"helix angle", variant([](PairCase& c) { c.betaDeg = 3.0; }), 10.0},
        {"the first again", kPairs[0], 10.0},
        {"pressure angle", variant([](PairCase& c) { c.alphaNDeg = 21.0; }), 10.0},
        {"the first again", kPairs[0], 10.0},
        {"module", variant([](PairCase& c) { c.m = 1.99; }), 10.0},
        {"tooth difference 1", kPairs[2], 10.0},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        Pair shown = MakePair(step.pair, 1);
        shown.pinion.b = step.faceWidth;
        shown.ring.b = step.faceWidth;
        const double a = CentreDistance(step.pair);
        // The same teeth at three times the points, the ring tip where the shown ring has it.
        GearData pinion = shown.pinion;
        GenerateExternalGear(pinion, 3);
        GearData ring;
        GenerateRingGear(ring, step.pair.m, step.pair.z2, step.pair.x2, step.pair.alphaNDeg, 10.0,
                         6.0, shown.ring.As, step.pair.betaDeg, 1, 3, shown.ring.raLimit);
        const double fresh = InterferenceDepth(pinion, ring, a, 24);
        EXPECT_EQ(InternalPairInterference(shown.pinion, shown.ring, a), fresh);
    }
    // Nothing to check without both gears.
    Pair p = MakePair(kPairs[0], 1);
    p.ring.valid = 0;
    EXPECT_EQ(InternalPairInterference(p.pinion, p.ring, 20.0), -1.0);
}
