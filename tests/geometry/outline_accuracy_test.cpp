// The generated outline against the tooth that a rack-type cutter really leaves: an independent
// simulation of the cutting, compared in both directions at the densities the program uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/external_outline.h"
#include "geometry/rack_generation_oracle.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

struct AccuracyCase {
    int64_t z;
    double x;
    double alphaNDeg;
    double betaDeg;
    double asPerModule = 0.0;  // thickness allowance As / mn
};

std::string Describe(const AccuracyCase& c, int d) {
    std::ostringstream s;
    s << "z=" << c.z << " x=" << c.x << " an=" << c.alphaNDeg << " beta=" << c.betaDeg
      << " As=" << c.asPerModule << "mn d=" << d;
    return s.str();
}

GearData MakeGear(const AccuracyCase& c) {
    GearData g;
    g.mn = 1.0;
    g.z = c.z;
    g.x = c.x;
    g.alphaN = c.alphaNDeg * kDeg;
    g.beta = c.betaDeg * kDeg;
    g.As = c.asPerModule * g.mn;
    return g;
}

RackCutter MakeCutter(const AccuracyCase& c) {
    RackCutter k;
    k.mn = 1.0;
    k.z = static_cast<double>(c.z);
    // The allowance moves the cutter in by As / (2 tan alpha_n).
    k.xE = c.x - c.asPerModule / (2.0 * std::tan(c.alphaNDeg * kDeg));
    k.alphaN = c.alphaNDeg * kDeg;
    k.beta = c.betaDeg * kDeg;
    return k;
}

double Radius(Point p) {
    return std::hypot(p.x, p.y);
}

// Polar angle about the centre line of tooth 0, folded by the symmetry of the gear into
// 0 .. pi/z: half a tooth and half a space.
double FoldedAngle(Point p, double z) {
    const double pitch = 2.0 * kPi / z;
    const double a = std::abs(std::remainder(std::atan2(p.y, p.x), pitch));
    return std::min(a, pitch - a);
}

// Nearest-segment queries: every segment is filed in the grid cells its bounding box covers,
// so a segment within one cell of the point lies in the 3 x 3 cells around it.
struct SegmentGrid {
    std::vector<Point> from, to;
    double x0 = 0.0, y0 = 0.0, cell = 1.0;
    int nx = 1, ny = 1;
    std::vector<std::vector<int>> cells;
};

void AddSegment(SegmentGrid& grid, Point a, Point b) {
    grid.from.push_back(a);
    grid.to.push_back(b);
}

void FileSegments(SegmentGrid& grid, double cell) {
    double x1 = -1e300, y1 = -1e300;
    grid.x0 = grid.y0 = 1e300;
    for (std::size_t i = 0; i < grid.from.size(); ++i) {
        for (const Point& p : {grid.from[i], grid.to[i]}) {
            grid.x0 = std::min(grid.x0, p.x);
            grid.y0 = std::min(grid.y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    grid.cell = cell;
    grid.nx = 1 + static_cast<int>((x1 - grid.x0) / cell);
    grid.ny = 1 + static_cast<int>((y1 - grid.y0) / cell);
    grid.cells.assign(static_cast<std::size_t>(grid.nx * grid.ny), {});
    for (std::size_t i = 0; i < grid.from.size(); ++i) {
        const Point a = grid.from[i];
        const Point b = grid.to[i];
        const int i0 = static_cast<int>((std::min(a.x, b.x) - grid.x0) / cell);
        const int i1 = static_cast<int>((std::max(a.x, b.x) - grid.x0) / cell);
        const int j0 = static_cast<int>((std::min(a.y, b.y) - grid.y0) / cell);
        const int j1 = static_cast<int>((std::max(a.y, b.y) - grid.y0) / cell);
        for (int ix = i0; ix <= i1; ++ix) {
            for (int iy = j0; iy <= j1; ++iy) {
                grid.cells[static_cast<std::size_t>(iy * grid.nx + ix)].push_back(
                    static_cast<int>(i));
            }
        }
    }
}

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t =
        len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double DistanceToSegments(const SegmentGrid& grid, Point p) {
    double best = 1e300;
    const int ix = static_cast<int>(std::floor((p.x - grid.x0) / grid.cell));
    const int iy = static_cast<int>(std::floor((p.y - grid.y0) / grid.cell));
    for (int jx = std::max(ix - 1, 0); jx <= std::min(ix + 1, grid.nx - 1); ++jx) {
        for (int jy = std::max(iy - 1, 0); jy <= std::min(iy + 1, grid.ny - 1); ++jy) {
            for (const int s : grid.cells[static_cast<std::size_t>(jy * grid.nx + jx)]) {
                best = std::min(best, SegmentDistance(p, grid.from[s], grid.to[s]));
            }
        }
    }
    if (best <= grid.cell) {
        return best;
    }
    for (std::size_t s = 0; s < grid.from.size(); ++s) {
        best = std::min(best, SegmentDistance(p, grid.from[s], grid.to[s]));
    }
    return best;
}

struct Distances {
    double outlineToCut = 0.0;  // farthest outline point from the cut boundary
    double cutToOutline = 0.0;  // farthest point of the cut boundary from the outline
};

Distances Measure(const GearData& g, const std::vector<PolarSample>& cut) {
    const double z = static_cast<double>(g.z);
    const double cell = 0.05 * g.mn;
    std::vector<Point> cutPoints;
    for (const PolarSample& s : cut) {
        cutPoints.push_back(Point{s.R * std::cos(s.theta), s.R * std::sin(s.theta)});
    }
    SegmentGrid cutGrid;
    for (std::size_t i = 1; i < cutPoints.size(); ++i) {
        AddSegment(cutGrid, cutPoints[i - 1], cutPoints[i]);
    }
    FileSegments(cutGrid, cell);

    // Every point of the outline, folded onto the half tooth the boundary describes; and the
    // outline's chords around tooth 0 and the space after it.
    Distances d;
    SegmentGrid outlineGrid;
    for (const ProfileSegment& s : g.segments) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double R = Radius(s[i]);
            const double a = FoldedAngle(s[i], z);
            d.outlineToCut =
                std::max(d.outlineToCut,
                         DistanceToSegments(cutGrid, Point{R * std::cos(a), R * std::sin(a)}));
            if (i > 0) {
                const double a0 = std::atan2(s[i - 1].y, s[i - 1].x);
                const double a1 = std::atan2(s[i].y, s[i].x);
                const double lo = -kPi / z;
                const double hi = 2.0 * kPi / z;
                if (a0 > lo && a0 < hi && a1 > lo && a1 < hi) {
                    AddSegment(outlineGrid, s[i - 1], s[i]);
                }
            }
        }
    }
    FileSegments(outlineGrid, cell);
    // The boundary, walked in small steps along its chords (which stay within the tracing
    // tolerance of the true curve), against the outline's chords.
    const double step = 0.0005 * g.mn;
    for (std::size_t i = 1; i < cutPoints.size(); ++i) {
        const Point a = cutPoints[i - 1];
        const Point b = cutPoints[i];
        const int n = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step);
        for (int k = 0; k <= n; ++k) {
            const Point p{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
            d.cutToOutline = std::max(d.cutToOutline, DistanceToSegments(outlineGrid, p));
        }
    }
    return d;
}

double SmallestRadius(const GearData& g) {
    double smallest = 1e300;
    for (const ProfileSegment& s : g.segments) {
        for (const Point& p : s) {
            smallest = std::min(smallest, Radius(p));
        }
    }
    return smallest;
}

}  // namespace

// Gears with and without undercut, spur and helical, with a tip land on the cutter and with
// overlapping tip roundings (steep pressure angles), at the densities of the display, the DXF
// export and the STL export. The outline must stay as close to what the cutter leaves as the
// point density allows, in both directions (no outline point off the cut, no part of the cut
// far from the outline), and an undercut gear as close as any other. The bounds lie a little
// above what the gears without undercut reach: 0.0032, 0.00021 and 0.000013 mn.
TEST(OutlineAccuracy, OutlineFollowsTheCutAtEveryDensity) {
    std::vector<AccuracyCase> cases;
    int index = 0;
    for (const int64_t z : {6, 9, 14, 22, 45}) {
        for (const double x : {-0.4, 0.0, 0.5}) {
            for (const double an : {15.0, 20.0, 27.0}) {
                const double beta = index % 3 == 0 ? 0.0 : (index % 3 == 1 ? 30.0 : 12.0);
                const double as = index % 4 == 3 ? 0.15 : 0.0;
                cases.push_back({z, x, an, beta, as});
                ++index;
            }
        }
    }
    const int densities[] = {1, 4, 16};
    const double bounds[] = {0.004, 0.00025, 0.000016};
    int measured[2] = {};
    for (const AccuracyCase& c : cases) {
        const RackCutter cutter = MakeCutter(c);
        std::vector<PolarSample> cut;
        for (int di = 0; di < 3; ++di) {
            const int d = densities[di];
            SCOPED_TRACE(Describe(c, d));
            GearData g = MakeGear(c);
            GenerateExternalGear(g, d);
            if (g.valid == 0) {
                continue;
            }
            // The root circle is the lowest the cutter reaches, and the outline's lowest point.
            EXPECT_NEAR(g.rf, CutRootRadius(cutter), 1e-9 * g.mn);
            EXPECT_NEAR(SmallestRadius(g), g.rf, 1e-12 * g.rf);
            if (cut.empty()) {
                cut = TraceUncutBoundary(cutter, g.ra, 5e-7 * g.mn, 0.05 * g.mn);
            }
            const Distances dist = Measure(g, cut);
            EXPECT_LE(dist.outlineToCut, bounds[di] * g.mn) << "undercut " << g.undercut;
            EXPECT_LE(dist.cutToOutline, bounds[di] * g.mn) << "undercut " << g.undercut;
            if (di == 0) {
                ++measured[g.undercut != 0 ? 1 : 0];
            }
        }
    }
    // The grid must hold plenty of both kinds of gear.
    EXPECT_GE(measured[0], 15);
    EXPECT_GE(measured[1], 15);
}

// Where the cutter's rounding cuts into the involute, the fillet must end on the corner it
// leaves there, at every density. The corner is found from the simulated cut alone: above it the
// cut flank is the involute of the textbook, below it the cut lies inside the involute.
TEST(OutlineAccuracy, UndercutFilletEndsOnTheCornerTheCutterLeaves) {
    struct Case {
        const char* name;
        double mn;
        AccuracyCase gear;
        double corner;  // mm, the figure the simulation gives, to the printed precision
    };
    const Case cases[] = {
        {"m 1, z 8: coarse sampling used to stop 0.26 mn up the flank",
         1.0,
         {8, 0.0, 20.0, 0.0},
         3.807},
        {"m 2, z 12", 2.0, {12, 0.0, 20.0, 0.0}, 11.303},
        {"m 2, z 8, x = -0.3", 2.0, {8, -0.3, 20.0, 0.0}, 7.713},
        {"m 2, z 35, x = -1, 10 deg, allowance", 2.0, {35, -1.0, 10.0, 0.0, 0.1}, 34.953},
        {"m 2, z 8, 10 deg, helical 45 deg, allowance", 2.0, {8, -0.5, 10.0, 45.0, 0.3}, 11.718},
        {"m 1, z 9, 27 deg, helical, overlapping roundings", 1.0, {9, -0.4, 27.0, 12.0}, 4.104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RackCutter cutter = MakeCutter(c.gear);
        cutter.mn = c.mn;
        // The involute of the finished tooth, from the textbook: half the tooth angle at radius
        // R is s/(2r) + inv(alpha_t) - inv(alpha_R).
        const double cosBeta = std::cos(cutter.beta);
        const double r = c.mn * cutter.z / (2.0 * cosBeta);
        const double alphaT = std::atan(std::tan(cutter.alphaN) / cosBeta);
        const double rb = r * std::cos(alphaT);
        const double s = c.mn / cosBeta * (kPi / 2.0 + 2.0 * cutter.xE * std::tan(cutter.alphaN));
        const auto inv = [](double a) { return std::tan(a) - a; };
        const auto involute = [&](double R) {
            return s / (2.0 * r) + inv(alphaT) - inv(std::acos(rb / R));
        };
        // Bisect between the base circle and the tip for the lowest radius at which the cut is
        // the involute.
        double lo = rb;
        double hi = r + c.mn;
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            const bool inside = involute(mid) - UncutHalfAngle(cutter, mid) > 1e-11;
            (inside ? lo : hi) = mid;
        }
        EXPECT_NEAR(hi, c.corner, 5e-4);
        for (const int d : {1, 4, 16}) {
            SCOPED_TRACE(d);
            GearData g = MakeGear(c.gear);
            g.mn = c.mn;
            g.As = c.gear.asPerModule * c.mn;
            GenerateExternalGear(g, d);
            ASSERT_EQ(g.valid, 1);
            ASSERT_EQ(g.undercut, 1);
            EXPECT_NEAR(g.rFf, hi, 1e-7 * c.mn);
        }
    }
}
