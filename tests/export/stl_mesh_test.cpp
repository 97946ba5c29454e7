// The STL mesh pieces: thinning, ear clipping, flat rings, walls, the meshes of the gear kinds
// and the designs of which no mesh is made.
#include "export/stl_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "export/solid_rule.h"
#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"

namespace {

constexpr double kPi = std::numbers::pi;

double Area2(const std::vector<double>& x, const std::vector<double>& y,
             const StlIndexTriangle& t) {
    return ((x[t.j] - x[t.i]) * (y[t.k] - y[t.i]) - (y[t.j] - y[t.i]) * (x[t.k] - x[t.i])) / 2.0;
}

// Every directed edge of a closed, consistently oriented mesh is met once in each direction.
bool IsClosedAndOriented(const StlTriangleList& mesh) {
    using Vertex = std::tuple<double, double, double>;
    std::map<std::pair<Vertex, Vertex>, int> edges;
    for (const StlTriangle& t : mesh) {
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            edges[{{t.x[i], t.y[i], t.z[i]}, {t.x[j], t.y[j], t.z[j]}}] += 1;
        }
    }
    for (const auto& [edge, count] : edges) {
        if (count != 1 || edges.count({edge.second, edge.first}) == 0 ||
            edges.at({edge.second, edge.first}) != 1) {
            return false;
        }
    }
    return true;
}

double MeshVolume(const StlTriangleList& mesh) {
    double six = 0.0;
    for (const StlTriangle& t : mesh) {
        six += t.x[0] * (t.y[1] * t.z[2] - t.z[1] * t.y[2]) -
               t.y[0] * (t.x[1] * t.z[2] - t.z[1] * t.x[2]) +
               t.z[0] * (t.x[1] * t.y[2] - t.y[1] * t.x[2]);
    }
    return six / 6.0;
}

TEST(StlProfile, FlattenJoinsSegmentsAndReduceKeepsFlaggedPointsAndDeviations) {
    // Two segments: a straight run with a bump of 0.02 and the way back; the junctions flagged.
    ToothProfile profile = {{{0, 0}, {1, 0}, {2, 0.02}, {3, 0}, {4, 0.005}, {5, 0}},
                            {{5, 0}, {5, 1}, {0, 1}, {0, 0}}};
    const StlSection flat = FlattenProfile(profile);
    ASSERT_EQ(flat.x.size(), 8u);  // the repeated junction and the closing point left out
    EXPECT_EQ(flat.keep, (std::vector<char>{1, 0, 0, 0, 0, 1, 0, 0}));

    struct Case {
        double t;
        std::vector<double> keptX;
    } cases[] = {
        {0.01, {0, 2, 3, 5, 5, 0}},  // the bump stays, the 0.005 wobble goes
        {0.03, {0, 5, 5, 0}},        // both within the tolerance
        {0.001, {0, 1, 2, 3, 4, 5, 5, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> map;
        const StlSection r = ReduceProfile(flat, c.t, &map);
        EXPECT_EQ(r.x, c.keptX) << "tolerance " << c.t;
        ASSERT_EQ(map.size(), flat.x.size());
        for (size_t i = 0; i < map.size(); ++i) {
            if (map[i] >= 0) {
                EXPECT_EQ(r.x[static_cast<size_t>(map[i])], flat.x[i]);
            } else {
                EXPECT_EQ(flat.keep[i], 0);
            }
        }
    }
}

TEST(StlEarClip, ConcavePolygonsAreCoveredExactlyByCounterClockwiseTriangles) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        double area;
    } cases[] = {
        {"square", {0, 1, 1, 0}, {0, 0, 1, 1}, 1.0},
        {"L shape", {0, 2, 2, 1, 1, 0}, {0, 0, 1, 1, 2, 2}, 3.0},
        {"comb", {0, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0}, {0, 0, 3, 3, 1, 1, 3, 3, 1, 1, 3, 3}, 11.0},
        {"collinear run", {0, 1, 2, 3, 3, 0}, {0, 0, 0, 0, 1, 1}, 3.0},
    };
    for (const Case& c : cases) {
        std::vector<int> polygon;
        for (size_t i = 0; i < c.x.size(); ++i) {
            polygon.push_back(static_cast<int>(i));
        }
        std::vector<StlIndexTriangle> tris;
        EarClip(c.x, c.y, polygon, tris);
        EXPECT_EQ(tris.size(), c.x.size() - 2) << c.name;
        double area = 0.0;
        for (const StlIndexTriangle& t : tris) {
            EXPECT_GE(Area2(c.x, c.y, t), 0.0) << c.name;
            area += Area2(c.x, c.y, t);
        }
        EXPECT_NEAR(area, c.area, 1e-12) << c.name;
    }
    std::vector<StlIndexTriangle> none;
    EarClip({0, 1}, {0, 0}, {0, 1}, none);
    EXPECT_TRUE(none.empty());
}

TEST(StlFlatFaces, AnnulusAndWallsCloseARingWithTheNormalsOutward) {
    // A ring between radius 10 (64 points) and a square hole, height 3, at (5, -2).
    std::vector<Point> outer, inner;
    for (int i = 0; i < 64; ++i) {
        outer.push_back(
            {5 + 10 * std::cos(2 * kPi * i / 64), -2 + 10 * std::sin(2 * kPi * i / 64)});
    }
    inner = {{7, 0}, {3, 0}, {3, -4}, {7, -4}};  // counter-clockwise, starting anywhere
    StlTriangleList mesh;
    ZipAnnulus(outer, inner, 5, -2, 0.0, false, mesh);
    ZipAnnulus(outer, inner, 5, -2, 3.0, true, mesh);
    CylinderWall(outer, 0.0, 3.0, true, mesh);
    CylinderWall(inner, 0.0, 3.0, false, mesh);
    EXPECT_TRUE(IsClosedAndOriented(mesh));
    const double polygonArea = 64 * 50 * std::sin(2 * kPi / 64);
    EXPECT_NEAR(MeshVolume(mesh), 3.0 * (polygonArea - 16.0), 1e-9);

    // The end face of a hub Ø 16 over a bore Ø 8 with a keyway 2 wide reaching to x = 5, meshed
    // coarsely: a corner of the hub's polygon at (8, 0) sees the keyway's sides almost edge on,
    // and a zip by angle alone folded a triangle back over its neighbour there.
    std::vector<Point> hub, bore;
    for (int i = 0; i < 10; ++i) {
        hub.push_back({8 * std::cos(2 * kPi * i / 10), 8 * std::sin(2 * kPi * i / 10)});
    }
    const double notch = std::asin(1.0 / 4.0);
    bore = {{std::sqrt(15.0), -1}, {5, -1}, {5, 1}, {std::sqrt(15.0), 1}};
    for (int i = 1; i < 8; ++i) {
        const double u = notch + (2 * kPi - 2 * notch) * i / 8;
        bore.push_back({4 * std::cos(u), 4 * std::sin(u)});
    }
    StlTriangleList keyed;
    ZipAnnulus(hub, bore, 0, 0, -10.0, false, keyed);
    ZipAnnulus(hub, bore, 0, 0, 0.0, true, keyed);
    CylinderWall(hub, -10.0, 0.0, true, keyed);
    CylinderWall(bore, -10.0, 0.0, false, keyed);
    EXPECT_TRUE(IsClosedAndOriented(keyed));
    auto polygonArea2 = [](const std::vector<Point>& p) {
        double a = 0.0;
        for (size_t k = 0; k < p.size(); ++k) {
            const Point& q = p[(k + 1) % p.size()];
            a += p[k].x * q.y - q.x * p[k].y;
        }
        return a;
    };
    EXPECT_NEAR(MeshVolume(keyed), 10.0 * (polygonArea2(hub) - polygonArea2(bore)) / 2.0, 1e-9);

    // Without an inner loop the disc is a fan to the centre.
    StlTriangleList disc;
    ZipAnnulus(outer, {}, 5, -2, 1.0, true, disc);
    EXPECT_EQ(disc.size(), 64u);
    // A triangle of no area is dropped; a clockwise one is turned to face the side asked for.
    StlTriangleList flat;
    AddOrientedTriangle({0, 0}, {1, 1}, {2, 2}, 0.0, true, flat);
    EXPECT_TRUE(flat.empty());
    AddOrientedTriangle({0, 0}, {0, 1}, {1, 0}, 0.0, true, flat);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].x[1], 1.0);
}

GearData Gear(int64_t z, double betaDeg, double bore) {
    GearData g;
    SetExternalGear(g, 2.0, z, 0.0, 20.0, 10.0, bore, 0.0, betaDeg, 1);
    GenerateExternalGear(g, 1);
    return g;
}

TEST(StlGears, MeshesAreClosedWithTheVolumeOfTheOutline) {
    struct Case {
        const char* name;
        GearData gear;
        double a;
    } cases[] = {
        {"spur z20 bore 20", Gear(20, 0, 20), 0.3},
        {"spur z9 without bore", Gear(9, 0, 0), 0.0},
        {"helical z15 bore 8", Gear(15, 20, 8), 1.0},
    };
    for (const Case& c : cases) {
        StlTriangleList mesh;
        ASSERT_TRUE(TessellateGear(c.gear, 3.0, 4.0, c.a, 0.01, mesh)) << c.name;
        EXPECT_TRUE(IsClosedAndOriented(mesh)) << c.name;
        // The cross-section area of the fine outline less the bore, over the face width.
        GearData fine = c.gear;
        GenerateExternalGear(fine, 16);
        const StlSection s = FlattenProfile(fine.segments);
        double twice = 0.0;
        for (size_t i = 0; i < s.x.size(); ++i) {
            const size_t j = (i + 1) % s.x.size();
            twice += s.x[i] * s.y[j] - s.x[j] * s.y[i];
        }
        const double R = c.gear.bore / 2.0;
        const double expected = (twice / 2.0 - kPi * R * R) * c.gear.b;
        EXPECT_NEAR(MeshVolume(mesh) / expected, 1.0, 2e-3) << c.name;
    }
}

// A bore, keyway corner or hub a few micrometres inside the nearest point of the teeth still
// closes as a solid, and the mesh must then keep its faces apart: the thinned root chords may
// not sag into the bore, nor the circle that closes the tooth ring cut a keyway corner. A
// fold shows as an end-face triangle facing into the gear, or as an edge that no longer pairs
// with its neighbour. The chord tolerance is coarse, so that a chord sags far more than the
// wall is thick.
TEST(StlGears, AWallOfMicrometresBetweenBoreAndTeethStillMeshesCleanly) {
    enum class Kind { Bore, Keyway, Hub };
    struct Case {
        const char* name;
        int64_t z;
        double betaDeg;
        Kind kind;
        double tolerance;
    } cases[] = {
        {"spur z20, plain bore", 20, 0, Kind::Bore, 1.0},
        {"spur z7, plain bore", 7, 0, Kind::Bore, 1.0},
        {"spur z9, plain bore", 9, 0, Kind::Bore, 0.3},
        {"spur z12, plain bore", 12, 0, Kind::Bore, 0.1},
        {"helical z20, plain bore", 20, 20, Kind::Bore, 1.0},
        {"spur z20, keyway corner", 20, 0, Kind::Keyway, 0.05},
        {"helical z20, keyway corner", 20, 15, Kind::Keyway, 0.2},
        {"spur z20, hub", 20, 0, Kind::Hub, 0.05},
    };
    for (const Case& c : cases) {
        GearData g = Gear(c.z, c.betaDeg, 0);
        const double wall = 0.003;  // mm, three times the least the rule allows at m 2
        const double nearest = NearestOutlineRadius(g);
        switch (c.kind) {
            case Kind::Bore:
                g.bore = 2.0 * (nearest - wall);
                break;
            case Kind::Keyway:
                // A wide, shallow groove: its floor stays well inside, its corners do not.
                g.bore = 30.0;
                g.keyWidth = 10.0;
                g.keyDepthHub = std::sqrt(std::pow(nearest - wall, 2) - 25.0) - 15.0;
                break;
            case Kind::Hub:
                g.hubSide = HubSide::Left;
                g.hubDiameter = 2.0 * (nearest - wall);
                g.hubLength = 6.0;
                break;
        }
        ASSERT_TRUE(SolidCanBeClosed(g)) << c.name;
        StlTriangleList mesh;
        ASSERT_TRUE(TessellateGear(g, 0.0, 0.0, 0.2, c.tolerance, mesh)) << c.name;
        EXPECT_TRUE(IsClosedAndOriented(mesh)) << c.name;
        int inward = 0;
        for (const StlTriangle& t : mesh) {
            if (!(t.z[0] == t.z[1] && t.z[1] == t.z[2])) {
                continue;
            }
            const double up =
                (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.y[1] - t.y[0]) * (t.x[2] - t.x[0]);
            inward += (t.z[0] > g.b / 2.0) != (up > 0.0) ? 1 : 0;
        }
        EXPECT_EQ(inward, 0) << c.name;
    }
}

TEST(StlGears, BoreOfTenMillimetresRadiusHasEightyPointsAtTheDefaultTolerance) {
    // step = 2 acos(0.999) = 0.08946 rad: four per tooth pitch of z 20, so 80 on the bore,
    // each met by two bore-wall triangles.
    const GearData g = Gear(20, 0, 20);
    StlTriangleList mesh;
    ASSERT_TRUE(TessellateGear(g, 0, 0, 0, 0.01, mesh));
    int wall = 0;
    for (const StlTriangle& t : mesh) {
        const bool onBore = std::fabs(std::hypot(t.x[0], t.y[0]) - 10.0) < 1e-9 &&
                            std::fabs(std::hypot(t.x[1], t.y[1]) - 10.0) < 1e-9 &&
                            std::fabs(std::hypot(t.x[2], t.y[2]) - 10.0) < 1e-9;
        wall += onBore && !(t.z[0] == t.z[1] && t.z[1] == t.z[2]) ? 1 : 0;
    }
    EXPECT_EQ(wall, 160);
}

TEST(StlGears, NoMeshWhenTheGearCannotBeMade) {
    GearData keyed = Gear(12, 0, 20);  // root radius 9.5: a keyed bore of 20 reaches the teeth
    keyed.keyWidth = 6.0;
    keyed.keyDepthHub = 2.8;
    StlTriangleList mesh;
    EXPECT_FALSE(TessellateGear(keyed, 0, 0, 0, 0.01, mesh));
    GearData invalid = Gear(20, 0, 0);
    invalid.mn = -1.0;
    EXPECT_FALSE(TessellateGear(invalid, 0, 0, 0, 0.01, mesh));
}

}  // namespace
