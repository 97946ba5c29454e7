// Outline of an external gear as a hob or rack-type cutter with the basic rack profile cuts it:
// main dimensions, the root fillet swept by the tool's tip (its roundings, and the corner where
// they overlap), undercut, the involute flanks and the assembly of all teeth into one closed
// counter-clockwise polygon.
#include "geometry/external_outline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/bisection.h"
#include "base/check.h"
#include "base/units.h"
#include "geometry/gear_setup.h"
#include "geometry/inspection.h"
#include "geometry/involute.h"
#include "geometry/polar_point.h"
#include "geometry/teeth_around_first.h"
#include "geometry/tooth_pattern.h"

namespace {

// Angular tolerance of the root arc, the tip land and the fillet end, rad.
constexpr double kAngleTolerance = 1e-9;

// Lateral distance of the centre of the tool's tip rounding from the tooth centre line,
// transverse section. Half a tooth of the tool at the datum line is p/4; going down the
// straight tool flank to where the rounding begins adds (depth) tan(alpha_n), and the
// rounding centre lies rho further along the flank normal.
double ToolRoundingCentreOffset(const GearData& gear, double cosBeta) {
    const double p = kPi * gear.mn;
    const double rho = gear.rhoStar * gear.mn;
    const double sinA = std::sin(gear.alphaN);
    const double cosA = std::cos(gear.alphaN);
    const double xc =
        p / 4.0 + ((gear.hfStar * gear.mn - rho) + rho * sinA) * std::tan(gear.alphaN) + rho * cosA;
    return xc / cosBeta;
}

// Polar angle at which the root fillet leaves the root circle. With the basic rack factors,
// theta0 z / pi depends only on the pressure angle.
double FilletStartAngle(const GearData& gear) {
    return ToolRoundingCentreOffset(gear, std::cos(gear.beta)) / gear.r;
}

// The fillets of one space stop short of the space centre line, leaving a piece of root circle.
bool HasRootArc(const GearData& gear, double theta0) {
    return kPi / static_cast<double>(gear.z) - kAngleTolerance > theta0;
}

// The cutter in the transverse section, placed over the tooth being cut before any rolling:
// x across the tooth centre line (toward the flank being cut), y up from the gear axis. The
// cutter's pitch line rolls on the reference circle.
struct Cutter {
    double r = 0.0;        // rolling radius
    double rho = 0.0;      // tip rounding radius (a circle in the normal section)
    double cosBeta = 1.0;  // the transverse section stretches the cutter across by 1/cos(beta)
    double xct = 0.0;      // centre of the tip rounding, transverse
    double yc = 0.0;
};

// Where the cutter point (X, Y) lies on the gear after the gear has rolled through the angle t:
// polar radius and angle from the tooth centre line.
PolarPoint PointAfterRolling(const Cutter& c, double X, double Y, double t) {
    const double xr = X - c.r * t;
    const double cosT = std::cos(t);
    const double sinT = std::sin(t);
    const double xg = xr * cosT + Y * sinT;
    const double yg = -xr * sinT + Y * cosT;
    return PolarPoint{std::sqrt(xg * xg + yg * yg), std::atan2(xg, yg)};
}

// The rolling angle at which the cutter point (X, Y), whose surface normal points in the
// direction phi of the normal section, cuts: its normal then passes through the pitch point.
double CuttingRoll(const Cutter& c, double X, double Y, double phi) {
    const double nx = std::cos(phi) * c.cosBeta;
    const double ny = std::sin(phi);
    return (X - (Y - c.r) * nx / ny) / c.r;
}

// The point the tip rounding cuts with its point at the rounding angle phi (3 pi/2 is its lowest
// point, pi + alpha_n where it meets the straight flank).
PolarPoint RoundingCut(const Cutter& c, double phi) {
    const double X = c.xct + c.rho * std::cos(phi) / c.cosBeta;
    const double Y = c.yc + c.rho * std::sin(phi);
    return PointAfterRolling(c, X, Y, CuttingRoll(c, X, Y, phi));
}

// Where the cutter tooth really ends. Up to alpha_n of about 23.2 deg it has a tip land between
// its two roundings. Steeper, the roundings overlap and meet in a corner on the cutter tooth's
// centre line, above its tip line; the rounding beyond that corner does not exist and must not
// be swept. (Beyond about 36 deg the straight flanks meet before the roundings begin.)
struct CutterTip {
    bool corner = false;
    double X = 0.0, Y = 0.0;  // the corner, transverse
    double phiStart = 0.0;    // rounding angle where the real rounding begins
    double rollFrom = 0.0;    // the corner passes the middle of the space at this rolling angle,
    double rollTo = 0.0;      // and hands over to the rounding (or the flank) at this one
};

CutterTip FindCutterTip(const GearData& gear, const Cutter& c, double datumRadius, bool rootArc) {
    CutterTip tip;
    tip.phiStart = 1.5 * kPi;
    if (rootArc) {
        return tip;
    }
    const double p = kPi * gear.mn;
    const double xc = c.xct * c.cosBeta;  // normal section
    const double overlap = xc - p / 2.0;
    if (!(overlap > 0.0)) {
        return tip;
    }
    tip.X = p / (2.0 * c.cosBeta);
    if (p / 2.0 >= xc - c.rho * std::cos(gear.alphaN)) {
        tip.Y = c.yc - std::sqrt(std::max(c.rho * c.rho - overlap * overlap, 0.0));
        tip.phiStart = std::atan2(tip.Y - c.yc, -overlap) + 2.0 * kPi;
    } else {
        tip.Y = datumRadius - p / (4.0 * std::tan(gear.alphaN));
        tip.phiStart = kPi + gear.alphaN;
    }
    tip.rollFrom = tip.X / c.r;
    tip.rollTo = CuttingRoll(c, tip.X, tip.Y, tip.phiStart);
    // A corner that hands over at once (roundings that only just overlap) adds nothing.
    tip.corner = tip.rollTo - tip.rollFrom > kAngleTolerance;
    return tip;
}

// Undercut: the rounding cuts into the involute above the base circle. The fillet is the real
// flank only up to where it crosses the involute; beyond, the sweep lies in the space and the
// involute takes over. Searches the rounding from phiFrom toward phiTo on a fine scan, the same
// for every point density, and returns the rounding angle of the crossing (phiTo if none).
double FindUndercutCrossing(const GearData& gear, const Cutter& c, double phiFrom, double phiTo) {
    // In the space: outside the base circle and beyond the involute.
    auto inSpace = [&](double phi) {
        const PolarPoint q = RoundingCut(c, phi);
        return q.R > gear.rb && q.theta - HalfToothAngle(gear, q.R) >= 0.0;
    };
    constexpr int kScan = 256;
    bool previous = inSpace(phiFrom);
    for (int i = 1; i <= kScan; ++i) {
        const double phi = phiFrom + (phiTo - phiFrom) * i / kScan;
        const bool now = inSpace(phi);
        if (now && !previous) {
            const double inside = phiFrom + (phiTo - phiFrom) * (i - 1) / kScan;
            return Bisect(inside, phi, [&](double mid) { return !inSpace(mid); }).holds;
        }
        previous = now;
    }
    return phiTo;
}

// The fillet as one path, by a parameter s: 0..1 follows the cutter's corner from the middle of
// the space to where it hands over, 1..2 the sweep of the tip rounding from phiFrom to phiTo.
// Without a corner s starts at 1; without a rounding it ends at 1.
struct FilletPath {
    Cutter cutter;
    CutterTip tip;
    double phiFrom = 0.0;
    double phiTo = 0.0;
    double sFrom = 0.0;
    double sTo = 0.0;
};

PolarPoint FilletPathPoint(const FilletPath& path, double s) {
    if (s <= 1.0 && path.tip.corner) {
        const double t = path.tip.rollFrom + (path.tip.rollTo - path.tip.rollFrom) * s;
        return PointAfterRolling(path.cutter, path.tip.X, path.tip.Y, t);
    }
    const double f = std::max(s - 1.0, 0.0);
    return RoundingCut(path.cutter, path.phiFrom + (path.phiTo - path.phiFrom) * f);
}

// Samples the fillet path with n chords, spaced so that every chord strays about equally far
// from the curve: a chord of length L on a curve of curvature k strays L^2 k / 8, so the points
// are spread evenly in the integral of sqrt(k) ds, taken on a fine table. Evenly spaced rounding
// angles would crowd the points at the root and leave long chords where the fillet runs up
// into the flank, which is where an undercut fillet meets the involute.
void SampleFilletPath(const FilletPath& path, int n, std::vector<PolarPoint>& out) {
    const int fine = 12 * n;
    auto parameter = [&](double i) { return path.sFrom + (path.sTo - path.sFrom) * i / fine; };
    std::vector<Point> table(fine + 1);
    for (int i = 0; i <= fine; ++i) {
        const PolarPoint q = FilletPathPoint(path, parameter(i));
        table[i] = Point{q.R * std::sin(q.theta), q.R * std::cos(q.theta)};
    }
    std::vector<double> direction(fine);
    std::vector<double> length(fine);
    for (int i = 0; i < fine; ++i) {
        const double dx = table[i + 1].x - table[i].x;
        const double dy = table[i + 1].y - table[i].y;
        direction[i] = std::atan2(dy, dx);
        length[i] = std::hypot(dx, dy);
    }
    std::vector<double> measure(fine + 1, 0.0);
    for (int i = 0; i < fine; ++i) {
        const double before = direction[std::max(i - 1, 0)];
        const double after = direction[std::min(i + 1, fine - 1)];
        const double turn = std::abs(std::remainder(after - before, 2.0 * kPi)) / 2.0;
        measure[i + 1] = measure[i] + std::sqrt(turn * length[i]);
    }
    out.push_back(FilletPathPoint(path, path.sFrom));
    int j = 0;
    for (int k = 1; k < n; ++k) {
        double i = static_cast<double>(fine) * k / n;
        if (measure[fine] > 0.0) {
            const double target = measure[fine] * k / n;
            while (j < fine - 1 && measure[j + 1] < target) {
                ++j;
            }
            const double span = measure[j + 1] - measure[j];
            i = j + (span > 0.0 ? (target - measure[j]) / span : 0.0);
        }
        out.push_back(FilletPathPoint(path, parameter(i)));
    }
    out.push_back(FilletPathPoint(path, path.sTo));
}

// The root fillet from the root up to where the involute begins, in polar form about the tooth
// centre line: the path of the cutter's corner (if it has one) from the middle of the space,
// then the sweep of the tip rounding; 14 d + 1 points.
void BuildFillet(const GearData& gear, const Cutter& c, const CutterTip& tip, int d,
                 std::vector<PolarPoint>& fillet, bool& crossesInvolute) {
    fillet.clear();
    const double phiEnd = kPi + gear.alphaN;
    FilletPath path;
    path.cutter = c;
    path.tip = tip;
    path.phiFrom = tip.phiStart;
    path.phiTo = phiEnd;
    crossesInvolute = false;
    if (gear.undercut != 0) {
        path.phiTo = FindUndercutCrossing(gear, c, tip.phiStart, phiEnd);
        crossesInvolute = path.phiTo != phiEnd;
    }
    path.sFrom = tip.corner ? 0.0 : 1.0;
    // Only the corner cuts when the flanks meet below the roundings.
    path.sTo = path.phiFrom > path.phiTo ? 2.0 : 1.0;
    if (path.sTo <= path.sFrom) {
        return;
    }
    SampleFilletPath(path, 14 * d, fillet);
    if (tip.corner) {
        // The corner passes the middle of the space at its own height.
        fillet.front() = PolarPoint{tip.Y, kPi / static_cast<double>(gear.z)};
    } else if (tip.phiStart == 1.5 * kPi) {
        // The lowest point of the rounding touches the root circle right above the rounding
        // centre, at the rolling angle theta0.
        fillet.front() = PolarPoint{gear.rf, c.xct / c.r};
    }
    if (crossesInvolute) {
        // The fillet ends on the involute, exactly where the rounding crosses it.
        const double R = fillet.back().R;
        fillet.back() = PolarPoint{R, HalfToothAngle(gear, R)};
    }
}

// Involute from the fillet end to the tip, sampled evenly in roll angle; n + 1 points.
void SampleInvolute(const GearData& gear, PolarPoint filletEnd, bool tipLand, int n,
                    std::vector<PolarPoint>& involute) {
    involute.clear();
    involute.push_back(filletEnd);
    const double rb = gear.rb;
    const double ra = gear.ra;
    if (ra > rb) {
        const double u0 = std::tan(std::acos(rb / std::max(filletEnd.R, rb)));
        const double u1 = std::tan(std::acos(rb / ra));
        for (int i = 1; i <= n; ++i) {
            const double u = u0 + (u1 - u0) * i / n;
            const double R = rb * std::sqrt(1.0 + u * u);
            involute.push_back(PolarPoint{R, HalfToothAngle(gear, R)});
        }
    } else {
        // A tip circle inside the base circle (a strongly shortened tip) leaves no involute
        // on the tooth: the flank above the fillet is the radial line that the flank
        // continues in below the base circle. Sampled evenly in radius.
        for (int i = 1; i <= n; ++i) {
            const double R = filletEnd.R + (ra - filletEnd.R) * i / n;
            involute.push_back(PolarPoint{R, HalfToothAngle(gear, R)});
        }
    }
    // The last sample is the tip point itself; take its radius exactly, so that the flank
    // ends on the tip circle where the tip land begins.
    involute.back() = PolarPoint{ra, HalfToothAngle(gear, ra)};
    // Without a tip land both flanks end in one point on the tooth centre line. (A land
    // narrower than the angular tolerance is not drawn, and leaving the flanks a hair apart
    // there would open the outline.)
    if (!tipLand) {
        involute.back().theta = 0.0;
    }
}

// Lays out the working lists of one tooth in the frame of tooth 0 (centre line on +x),
// segment by segment, and then turns copies of it to every tooth.
struct ToothTemplate {
    std::vector<std::vector<Point>> segments;
};

void AppendMirrored(const std::vector<PolarPoint>& list, std::vector<Point>& out) {
    out.reserve(list.size());
    for (const PolarPoint& p : list) {
        out.push_back(Point{p.R * std::cos(p.theta), -p.R * std::sin(p.theta)});
    }
}

void AppendReversed(const std::vector<PolarPoint>& list, std::vector<Point>& out) {
    out.reserve(list.size());
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        out.push_back(Point{it->R * std::cos(it->theta), it->R * std::sin(it->theta)});
    }
}

ToothTemplate BuildToothTemplate(const GearData& gear, int d, double theta0, bool rootArc,
                                 bool tipLand, double psiA, const std::vector<PolarPoint>& fillet,
                                 const std::vector<PolarPoint>& involute) {
    ToothTemplate tooth;
    const bool hasFillet = fillet.size() > 1;
    const int arcSteps = 4 * d;
    if (rootArc) {
        // From the previous tooth's right fillet to this tooth's left fillet. Its first point
        // is taken over from the previous tooth when the teeth are laid out.
        std::vector<Point> arc;
        arc.reserve(arcSteps + 1);
        const double a0 = -2.0 * kPi / static_cast<double>(gear.z) + theta0;
        const double a1 = -theta0;
        for (int i = 0; i < arcSteps; ++i) {
            const double a = a0 + (a1 - a0) * i / arcSteps;
            arc.push_back(Point{gear.rf * std::cos(a), gear.rf * std::sin(a)});
        }
        const PolarPoint& start = fillet.front();
        arc.push_back(Point{start.R * std::cos(start.theta), -start.R * std::sin(start.theta)});
        tooth.segments.push_back(std::move(arc));
    }
    if (hasFillet) {
        tooth.segments.emplace_back();
        AppendMirrored(fillet, tooth.segments.back());
    }
    tooth.segments.emplace_back();
    AppendMirrored(involute, tooth.segments.back());
    if (tipLand) {
        std::vector<Point> arc;
        arc.reserve(arcSteps + 1);
        arc.push_back(tooth.segments.back().back());
        for (int i = 1; i < arcSteps; ++i) {
            const double a = -psiA + 2.0 * psiA * i / arcSteps;
            arc.push_back(Point{gear.ra * std::cos(a), gear.ra * std::sin(a)});
        }
        const Point& end = arc.front();
        arc.push_back(Point{end.x, -end.y});
        tooth.segments.push_back(std::move(arc));
    }
    tooth.segments.emplace_back();
    AppendReversed(involute, tooth.segments.back());
    if (hasFillet) {
        tooth.segments.emplace_back();
        AppendReversed(fillet, tooth.segments.back());
    }
    return tooth;
}

// The given teeth (ascending numbers) from the template, counter-clockwise one pitch apart.
void LayOutTeeth(const ToothTemplate& tooth, const std::vector<std::size_t>& teeth,
                 GearData& gear) {
    PatternAroundAxis(tooth.segments, gear.z, teeth, 2.0 * kPi / static_cast<double>(gear.z),
                      1e-9 * std::max(gear.ra, 1.0), gear.segments);
}

}  // namespace

ExternalToothLayout ExternalOutlineLayout(const GearData& gear) {
    ExternalToothLayout layout;
    if (gear.valid == 0 || gear.z < 3 || gear.segments.empty()) {
        return layout;
    }
    layout.rootArc = HasRootArc(gear, FilletStartAngle(gear));
    layout.tipArc = std::max(HalfToothAngle(gear, gear.ra), 0.0) > kAngleTolerance;
    const std::size_t perTooth = gear.segments.size() / static_cast<std::size_t>(gear.z);
    layout.fillets = perTooth == 2u + (layout.rootArc ? 1u : 0u) + (layout.tipArc ? 1u : 0u) + 2u;
    return layout;
}

namespace {

void GenerateTeeth(GearData& gear, int d, int64_t reach) {
    DENTARO_CHECK(d >= 1, "the density factor is at least 1");
    gear.segments.clear();
    gear.valid = 0;

    // Main dimensions.
    const double cosBeta = std::cos(gear.beta);
    if (!(gear.mn > 0.0) || gear.z < 3 || !(cosBeta >= 0.1)) {
        return;
    }
    const double mn = gear.mn;
    const double tanAlphaN = std::tan(gear.alphaN);
    gear.mt = mn / cosBeta;
    gear.alphaT = std::atan(tanAlphaN / cosBeta);
    gear.betaB = std::asin(std::sin(gear.beta) * std::cos(gear.alphaN));
    gear.r = gear.mt * static_cast<double>(gear.z) / 2.0;
    gear.rb = gear.r * std::cos(gear.alphaT);
    // The allowance thins the tooth by moving the tool inward.
    gear.xE = gear.x - gear.As / (2.0 * mn * tanAlphaN);
    gear.st = gear.mt * (kPi / 2.0 + 2.0 * gear.xE * tanAlphaN);

    // Tool: its datum line lies xE mn outside the reference circle; the tool tip cuts the root.
    const double datumRadius = gear.r + gear.xE * mn;
    const double toolTip = datumRadius - gear.hfStar * mn;
    gear.rf = toolTip;
    if (!(gear.rf > 0.0)) {
        return;
    }
    const double xct = ToolRoundingCentreOffset(gear, cosBeta);

    gear.xMin = UndercutLimitShift(gear.z, gear.alphaN, gear.beta, gear.hfStar, gear.rhoStar);
    gear.undercut = gear.xMin - 1e-9 > gear.xE ? 1 : 0;

    const double theta0 = xct / gear.r;
    const bool rootArc = HasRootArc(gear, theta0);
    const double thetaMax = kPi / static_cast<double>(gear.z);

    Cutter cutter;
    cutter.r = gear.r;
    cutter.rho = gear.rhoStar * mn;
    cutter.cosBeta = cosBeta;
    cutter.xct = xct;
    cutter.yc = toolTip + cutter.rho;
    const CutterTip tip = FindCutterTip(gear, cutter, datumRadius, rootArc);

    // The fillet of one flank, in polar form about the tooth centre line.
    const int n = 14 * d;
    std::vector<PolarPoint> fillet;
    fillet.reserve(n + 1);
    bool crossesInvolute = false;
    BuildFillet(gear, cutter, tip, d, fillet, crossesInvolute);
    if (fillet.empty()) {
        return;
    }
    // A fillet that reaches the tooth centre line meets the mirror fillet of the other flank:
    // the tool has cut through the root of the tooth, and the gear cannot be made.
    for (const PolarPoint& p : fillet) {
        if (!(p.theta > 0.0)) {
            return;
        }
    }
    if (!rootArc && fillet.front().theta < thetaMax) {
        // Without a root arc the fillets of a space meet on its centre line. A fillet that
        // starts within the angular tolerance short of it starts on it.
        fillet.front().theta = thetaMax;
    }
    // The root circle is the lowest the cutter reaches: its tip line, or its corner where the
    // roundings overlap.
    if (tip.corner) {
        gear.rf = tip.Y;
    }

    const PolarPoint filletEnd = fillet.back();
    const double rEnd = filletEnd.R;
    gear.rFf = std::max(rEnd, gear.rb);

    // Tip circle: nominal, kept above the fillet end, cut back where the tooth is pointed.
    const double raNominal = gear.r + mn * (gear.haStar + gear.x - gear.k);
    double ra = raNominal;
    if (ra < rEnd + 1e-6 * mn) {
        // The undercut reaches above the tip circle of the blank: the whole flank is undercut
        // and no involute is left to mesh with. Such a tooth has no outline.
        if (crossesInvolute) {
            return;
        }
        ra = rEnd + 1e-6 * mn;
    }
    gear.pointed = 0;
    if (HalfToothAngle(gear, ra) < 0.0) {
        const double lo = std::max(rEnd, gear.rb);
        // The flanks meet already where the involute would begin: the tooth has no involute
        // at all, only fillets crossing each other.
        if (!(HalfToothAngle(gear, lo) > 0.0)) {
            return;
        }
        ra = Bisect(lo, ra, [&](double R) { return HalfToothAngle(gear, R) > 0.0; }).holds;
        gear.pointed = 1;
    }
    gear.ra = ra;
    const double psiA = std::max(HalfToothAngle(gear, ra), 0.0);
    gear.sa = 2.0 * ra * psiA;
    const bool tipLand = psiA > kAngleTolerance;

    std::vector<PolarPoint> involute;
    involute.reserve(n + 1);
    SampleInvolute(gear, filletEnd, tipLand, n, involute);

    const ToothTemplate tooth =
        BuildToothTemplate(gear, d, theta0, rootArc, tipLand, psiA, fillet, involute);
    LayOutTeeth(tooth, TeethAroundFirst(gear.z, reach), gear);

    gear.valid = 1;
    ComputeExternalInspection(gear);
}

}  // namespace

void GenerateExternalGear(GearData& gear, int d) {
    GenerateTeeth(gear, d, -1);
}

void GenerateExternalGearAroundFirstTooth(GearData& gear, int d, int64_t reach) {
    GenerateTeeth(gear, d, reach);
}
