// The tooth form factor YF and the stress correction factor YS that the tangent method
// measures on a generated tooth, against the analytical method B of the root strength standard
// (load at the tooth tip) written here on its own: the iteration for the angle theta on the
// trochoid that the tool's tip rounding cuts, over a grid of tooth counts, shifts and helix
// angles; the rack against its closed form; and the odd outlines on which no section is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"
#include "strength/load_capacity.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

double Inv(double a) {
    return std::tan(a) - a;
}

// The root section of a spur gear of zn teeth (module 1) cut by the basic rack 1.25 / 0.38 with
// profile shift x, loaded at its tip (tip circle d + 2 (1 + x)), after the analytical method of
// the standard: E, G and H of the tool, the fillet tangent angle theta by fixed-point
// iteration, then sFn, rhoF and hFe from the trochoid, and the factors.
struct AnalyticalRootForm {
    double sFn, hFe, rhoF, alphaFen, YF, YS;
};

AnalyticalRootForm RootFormMethodB(double zn, double x, double alphaN) {
    const double hfP = 1.25;    // dedendum of the basic rack
    const double rhofP = 0.38;  // its tip rounding
    const double E =
        kPi / 4.0 - hfP * std::tan(alphaN) - (1.0 - std::sin(alphaN)) * rhofP / std::cos(alphaN);
    const double G = rhofP - hfP + x;
    const double H = 2.0 / zn * (kPi / 2.0 - E) - kPi / 3.0;
    double theta = kPi / 6.0;
    for (int i = 0; i < 200; ++i) {
        theta = 2.0 * G / zn * std::tan(theta) - H;
    }
    AnalyticalRootForm f;
    f.sFn = zn * std::sin(kPi / 3.0 - theta) + std::sqrt(3.0) * (G / std::cos(theta) - rhofP);
    f.rhoF = rhofP +
             2.0 * G * G / (std::cos(theta) * (zn * std::cos(theta) * std::cos(theta) - 2.0 * G));
    const double dn = zn;
    const double dbn = dn * std::cos(alphaN);
    const double den = dn + 2.0 * (1.0 + x);
    const double alphaEn = std::acos(dbn / den);
    const double gammaE =
        (kPi / 2.0 + 2.0 * x * std::tan(alphaN)) / zn + Inv(alphaN) - Inv(alphaEn);
    f.alphaFen = alphaEn - gammaE;
    f.hFe = 0.5 * ((std::cos(gammaE) - std::sin(gammaE) * std::tan(f.alphaFen)) * den -
                   zn * std::cos(kPi / 3.0 - theta) - G / std::cos(theta) + rhofP);
    f.YF = 6.0 * f.hFe * std::cos(f.alphaFen) / (f.sFn * f.sFn * std::cos(alphaN));
    const double L = f.sFn / f.hFe;
    const double qs = f.sFn / (2.0 * f.rhoF);
    f.YS = (1.2 + 0.13 * L) * std::pow(qs, 1.0 / (1.21 + 2.3 / L));
    return f;
}

GearData MakeExternalGear(double m, int64_t z, double x, double betaDeg) {
    GearData gear;
    SetExternalGear(gear, m, z, x, 20.0, 20.0, 0.0, 0.0, betaDeg, 1);
    GenerateExternalGear(gear, 1);
    return gear;
}

double RelativeDeviation(double measured, double truth) {
    return std::abs(measured - truth) / std::abs(truth);
}

}  // namespace

// The measurement on the virtual spur gear (its rounded tooth count) against the analytical
// method for the same tooth count. The tangent is read off the chords of the generated fillet,
// the fillet radius from a circle through three of its points and the load line from the last
// chord of the flank: over the whole grid YF agrees to 0.65 % and YS to 0.27 % (the largest
// deviations are on the undercut 12-tooth gear).
TEST(RootFormFactor, MatchesTheAnalyticalMethodOverAGrid) {
    const int64_t kTeeth[] = {12, 14, 17, 20, 25, 30, 40, 60, 100, 200};
    const double kShifts[] = {-0.3, 0.0, 0.25, 0.5, 0.8};
    const double kHelixAngles[] = {0.0, 10.0, 20.0, 30.0};
    double worstYF = 0.0;
    double worstYS = 0.0;
    int compared = 0;
    for (int64_t z : kTeeth) {
        for (double x : kShifts) {
            for (double beta : kHelixAngles) {
                const GearData gear = MakeExternalGear(2.0, z, x, beta);
                ASSERT_EQ(gear.valid, 1);
                const GearData outline = BuildStrengthOutline(gear, PairKind::External);
                // A tooth that comes to a point has no tip land to load; the analytical method
                // assumes the full tip circle.
                if (outline.valid == 0 || outline.pointed != 0) {
                    continue;
                }
                SCOPED_TRACE("z " + std::to_string(z) + ", x " + std::to_string(x) + ", beta " +
                             std::to_string(beta) + ", zn " + std::to_string(outline.z));
                RootSection section;
                ASSERT_TRUE(FindRootSection(outline, PairKind::External, section));
                const AnalyticalRootForm truth =
                    RootFormMethodB(static_cast<double>(outline.z), x, 20.0 * kDeg);
                const double m = outline.mn;
                EXPECT_NEAR(section.chord / m, truth.sFn, 0.005 * truth.sFn);
                EXPECT_NEAR(section.bendingArm / m, truth.hFe, 0.005 * truth.hFe);
                EXPECT_NEAR(section.filletRadius / m, truth.rhoF, 0.015 * truth.rhoF);
                // The load line is normal to the flank's last chord, which leans a little less
                // than the tangent at the tip: half a step of the sampled involute.
                EXPECT_NEAR(section.loadAngle, truth.alphaFen, 0.005);
                EXPECT_NEAR(section.formFactor, truth.YF, 0.01 * truth.YF);
                EXPECT_NEAR(section.stressCorrection, truth.YS, 0.005 * truth.YS);
                worstYF = std::max(worstYF, RelativeDeviation(section.formFactor, truth.YF));
                worstYS = std::max(worstYS, RelativeDeviation(section.stressCorrection, truth.YS));
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 150);
    std::printf("YF within %.3f %%, YS within %.3f %% of the analytical method (%d gears)\n",
                100.0 * worstYF, 100.0 * worstYS, compared);
}

// Textbook values of the standard's charts for load at the tip, unshifted 20-degree teeth:
// z = 20 about 2.80 / 1.55, z = 40 about 2.42 / 1.67, z = 100 about 2.21 / 1.80.
TEST(RootFormFactor, ReadsLikeTheChartsForUnshiftedTeeth) {
    const struct {
        int64_t z;
        double YF, YS;
    } kCases[] = {{20, 2.80, 1.55}, {40, 2.42, 1.67}, {100, 2.21, 1.80}};
    for (const auto& c : kCases) {
        RootSection section;
        ASSERT_TRUE(FindRootSection(
            BuildStrengthOutline(MakeExternalGear(3.0, c.z, 0.0, 0.0), PairKind::External),
            PairKind::External, section));
        EXPECT_NEAR(section.formFactor, c.YF, 0.03) << "z " << c.z;
        EXPECT_NEAR(section.stressCorrection, c.YS, 0.03) << "z " << c.z;
    }
}

// The figures are dimensionless: a gear a hundred times larger has the same factors.
TEST(RootFormFactor, DoesNotDependOnTheModule) {
    RootSection small;
    RootSection large;
    ASSERT_TRUE(FindRootSection(
        BuildStrengthOutline(MakeExternalGear(0.2, 23, 0.2, 0.0), PairKind::External),
        PairKind::External, small));
    ASSERT_TRUE(FindRootSection(
        BuildStrengthOutline(MakeExternalGear(20.0, 23, 0.2, 0.0), PairKind::External),
        PairKind::External, large));
    EXPECT_NEAR(small.formFactor, large.formFactor, 1e-6);
    EXPECT_NEAR(small.stressCorrection, large.stressCorrection, 1e-6);
    EXPECT_NEAR(small.chord * 100.0, large.chord, 1e-6);
}

// The rack tooth in closed form: its root rounding (radius 0.38 m) is tangent to the root line
// and to the flank; the 30-degree tangent lies on the rounding, the load at the end of the
// straight flank acts along the flank normal.
TEST(RootFormFactor, RackMatchesItsClosedForm) {
    for (double alphaDeg : {15.0, 20.0, 22.5}) {
        SCOPED_TRACE(alphaDeg);
        const double m = 4.0;
        const double a = alphaDeg * kDeg;
        GearData rackRecord;
        GenerateRack(rackRecord, m, alphaDeg, 0.0, 1, 20, 20.0, 30.0, 0.0, 1);
        ASSERT_EQ(rackRecord.valid, 1);
        RootSection section;
        ASSERT_TRUE(FindRootSection(BuildStrengthOutline(rackRecord, PairKind::Rack),
                                    PairKind::Rack, section));

        // Tooth frame: x from the tooth centre line, y from the datum line. Flank x = s - y tan a
        // with s = pi m / 4 the half thickness on the datum line; the rounding centre lies rho
        // above the root line -1.25 m and rho from the flank, on the space side.
        const double s = kPi * m / 4.0;
        const double rho = 0.38 * m;
        const double yc = -1.25 * m + rho;
        const double xc = s - yc * std::tan(a) + rho / std::cos(a);
        // Where the tangent leans 30 degrees from the tooth axis, the rounding's normal
        // points 30 degrees below the horizontal, toward the centre.
        const double x30 = xc - rho * std::cos(30.0 * kDeg);
        const double y30 = yc - rho * std::sin(30.0 * kDeg);
        const double tipHalf = s - m * std::tan(a);
        const double yLoad = m - tipHalf * std::tan(a);
        const double sFn = 2.0 * x30;
        const double hFe = yLoad - y30;
        const double YF = 6.0 * (hFe / m) * std::cos(a) / ((sFn / m) * (sFn / m) * std::cos(a));
        const double L = sFn / hFe;
        const double YS = (1.2 + 0.13 * L) * std::pow(sFn / (2.0 * rho), 1.0 / (1.21 + 2.3 / L));

        // The critical point is a point of the rounding's polyline, within half a step (about
        // a degree and a half of the rounding) of the exact tangent point.
        EXPECT_NEAR(section.chord, sFn, 0.003 * sFn);
        EXPECT_NEAR(section.bendingArm, hFe, 0.003 * hFe);
        EXPECT_NEAR(section.filletRadius, rho, 1e-6 * m);
        EXPECT_NEAR(section.loadAngle, a, 1e-9);
        EXPECT_NEAR(section.formFactor, YF, 0.008 * YF);
        EXPECT_NEAR(section.stressCorrection, YS, 0.005 * YS);
    }
}

// Outlines on which no critical section can be found, and the straight fillet that has no
// radius at all.
namespace {

// A rack record holding one half tooth drawn by hand in the tooth frame, in tenths of a
// millimetre (module 0.1, tip line at y = 0.1).
GearData HandDrawnRack(const std::vector<Point>& toothFrame) {
    GearData rack;
    rack.isRack = 1;
    rack.valid = 1;
    rack.mn = 0.1;
    rack.mt = 0.1;
    rack.alphaN = 20.0 * kDeg;
    rack.rackHeight = 0.5;
    rack.ra = 0.1;
    ProfileSegment segment;
    for (const Point& p : toothFrame) {
        segment.push_back(Point{0.1 * p.x + kPi * rack.mt / 2.0, 0.1 * p.y});
    }
    rack.segments.push_back(segment);
    return rack;
}

// From `from` to `to` in n equal steps, without the first point.
void AddLine(std::vector<Point>& points, Point from, Point to, int n) {
    for (int i = 1; i <= n; ++i) {
        points.push_back(Point{from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n});
    }
}

}  // namespace

// A root chamfered in a straight line: the points three before and three after the critical
// point lie on one line with it, the fillet radius is taken as 10^6 mm and the notch
// parameter is held at 1, so that YS = 1.2 + 0.13 L.
TEST(RootFormFactor, StraightChamferCountsAsNoNotch) {
    std::vector<Point> points = {{1.5, -1.25}, {1.4, -1.25}, {1.3, -1.25}};
    AddLine(points, {1.3, -1.25}, {1.0, -0.8}, 4);  // 33.7 degrees from the axis
    AddLine(points, {1.0, -0.8}, {0.7, 1.0}, 8);    // 9.5 degrees
    // The three chamfer points before (1.0, -0.8) and three flank points after it, moved onto
    // the chamfer's line: a chamfer that runs on past the turn.
    points[9] = {0.9, -0.65};
    RootSection section;
    ASSERT_TRUE(FindRootSection(HandDrawnRack(points), PairKind::Rack, section));
    EXPECT_NEAR(section.criticalX, 0.1, 1e-12);
    EXPECT_NEAR(section.criticalY, -0.08, 1e-12);
    EXPECT_DOUBLE_EQ(section.filletRadius, 1e6);
    EXPECT_NEAR(section.stressCorrection, 1.2 + 0.13 * section.chord / section.bendingArm, 1e-12);
    // The same outline with the flank point back in its place has a finite radius.
    points[9] = {0.925, -0.35};
    ASSERT_TRUE(FindRootSection(HandDrawnRack(points), PairKind::Rack, section));
    EXPECT_LT(section.filletRadius, 1.0);
}

TEST(RootFormFactor, OutlinesWithoutACriticalSection) {
    RootSection section;
    // Seven points only.
    EXPECT_FALSE(FindRootSection(HandDrawnRack({{1.5, -1.25},
                                                {1.2, -1.25},
                                                {1.0, -1.0},
                                                {0.9, -0.5},
                                                {0.8, 0.0},
                                                {0.7, 0.5},
                                                {0.6, 1.0}}),
                                 PairKind::Rack, section));
    EXPECT_EQ(section.found, 0);
    // A flank that leans 32 degrees from the axis all the way to the tip: no tangent point.
    std::vector<Point> leaning = {{1.56, -1.25}, {1.55, -1.25}, {1.54, -1.25}};
    AddLine(leaning, {1.54, -1.25}, {1.54 - 2.25 * std::tan(32.0 * kDeg), 1.0}, 8);
    EXPECT_FALSE(FindRootSection(HandDrawnRack(leaning), PairKind::Rack, section));
    // Nothing reaches the tip line.
    std::vector<Point> low = {{1.5, -1.25}, {1.4, -1.25}, {1.3, -1.25}};
    AddLine(low, {1.3, -1.25}, {1.1, -0.9}, 3);
    AddLine(low, {1.1, -0.9}, {1.0, 0.5}, 5);
    EXPECT_FALSE(FindRootSection(HandDrawnRack(low), PairKind::Rack, section));
    // Lifted to the tip line, the same outline has its section.
    low.push_back({0.95, 1.0});
    EXPECT_TRUE(FindRootSection(HandDrawnRack(low), PairKind::Rack, section));
    // No outline.
    EXPECT_FALSE(FindRootSection(GearData{}, PairKind::External, section));
}

// A virtual tooth count below 6 is raised to 6; a helical gear is rated on its virtual spur
// gear z / (cos^2 beta_b cos beta), rounded.
TEST(RootFormFactor, VirtualTeeth) {
    const struct {
        int64_t z;
        double beta;
        int64_t zn;
    } kCases[] = {{4, 0.0, 6},    {5, 0.0, 6},    {6, 0.0, 6},     {20, 0.0, 20},
                  {20, 20.0, 24}, {20, 30.0, 30}, {100, 45.0, 253}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.z);
        GearData gear;
        SetExternalGear(gear, 2.0, c.z, 0.5, 20.0, 20.0, 0.0, 0.0, c.beta, 1);
        GenerateExternalGear(gear, 1);
        // z / (cos^2 beta_b cos beta) with sin beta_b = sin beta cos alpha_n, computed here.
        const double sinBetaB = std::sin(c.beta * kDeg) * std::cos(20.0 * kDeg);
        const double zn =
            static_cast<double>(c.z) / ((1.0 - sinBetaB * sinBetaB) * std::cos(c.beta * kDeg));
        EXPECT_EQ(std::max<int64_t>(6, std::llround(zn)), c.zn);
        const GearData outline = BuildStrengthOutline(gear, PairKind::External);
        EXPECT_EQ(outline.z, c.zn);
        EXPECT_EQ(outline.beta, 0.0);
        EXPECT_DOUBLE_EQ(outline.x, 0.5);
    }
}

// The root is rated on a virtual gear of which only the first tooth and its neighbours are laid
// out; the section found there is the one found on the whole outline, to the last bit.
TEST(RootForm, FewTeethGiveTheSectionOfTheWholeOutline) {
    struct Case {
        const char* name;
        PairKind kind;
        double m;
        int64_t z;
        double x;
        double betaDeg;
        double allowance;
    };
    const Case kCases[] = {
        {"six teeth, undercut", PairKind::External, 2.0, 6, 0.0, 0.0, 0.0},
        {"seven teeth, every tooth laid out", PairKind::External, 2.0, 7, 0.5, 0.0, 0.0},
        {"root arc", PairKind::External, 3.0, 40, -0.2, 0.0, 0.05},
        {"helical, many teeth", PairKind::External, 0.12, 333, 0.1, 15.0, 0.0},
        {"ring of few spaces", PairKind::Internal, 2.0, 24, 0.0, 0.0, 0.0},
        {"helical ring with allowance", PairKind::Internal, 1.5, 80, 0.3, 20.0, 0.04},
        {"ring of many spaces", PairKind::Internal, 0.12, 999, 0.0, 0.0, 0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GearData gear;
        if (c.kind == PairKind::Internal) {
            GenerateRingGear(gear, c.m, c.z, c.x, 20.0, 10.0, 3.0 * c.m, c.allowance, c.betaDeg, 1,
                             1, 0.0);
        } else {
            SetExternalGear(gear, c.m, c.z, c.x, 20.0, 10.0, 0.0, 0.0, c.betaDeg, 1);
            gear.As = c.allowance;
            GenerateExternalGear(gear, 1);
        }
        ASSERT_EQ(gear.valid, 1);
        const GearData few = BuildStrengthOutline(gear, c.kind);
        ASSERT_EQ(few.valid, 1);
        // The whole virtual gear, every tooth generated, its pressure angle in degrees as the
        // strength outline takes it.
        const double alphaNDeg = gear.alphaN * 180.0 / kPi;
        GearData whole;
        if (c.kind == PairKind::Internal) {
            GenerateRingGear(whole, gear.mn, few.z, gear.x, alphaNDeg, gear.b,
                             std::max(gear.rim, 2.0 * gear.mn), gear.As, 0.0, 1, 8, 0.0);
        } else {
            SetExternalGear(whole, gear.mn, few.z, gear.x, alphaNDeg, gear.b, 0.0, gear.k, 0.0, 1);
            whole.As = gear.As;
            GenerateExternalGear(whole, 8);
        }
        ASSERT_EQ(whole.valid, 1);
        ASSERT_LT(few.segments.size(), whole.segments.size());
        RootSection fromFew;
        RootSection fromWhole;
        ASSERT_TRUE(FindRootSection(whole, c.kind, fromWhole));
        ASSERT_TRUE(FindRootSection(few, c.kind, fromFew));
        EXPECT_EQ(fromFew.formFactor, fromWhole.formFactor);
        EXPECT_EQ(fromFew.stressCorrection, fromWhole.stressCorrection);
        EXPECT_EQ(fromFew.chord, fromWhole.chord);
        EXPECT_EQ(fromFew.bendingArm, fromWhole.bendingArm);
        EXPECT_EQ(fromFew.filletRadius, fromWhole.filletRadius);
        EXPECT_EQ(fromFew.loadAngle, fromWhole.loadAngle);
        EXPECT_EQ(fromFew.criticalX, fromWhole.criticalX);
        EXPECT_EQ(fromFew.criticalY, fromWhole.criticalY);
    }
}
