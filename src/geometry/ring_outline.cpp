// Ring gear: main dimensions with the tip raise against interference, the base-circle and
// pointed-tooth adjustments of the tip circle, the root fillet tangent to flank and root circle,
// and the assembly of all spaces into one closed clockwise polygon.
#include "geometry/ring_outline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/bisection.h"
#include "base/check.h"
#include "base/units.h"
#include "geometry/involute.h"
#include "geometry/polar_point.h"
#include "geometry/ring_inspection.h"
#include "geometry/teeth_around_first.h"
#include "geometry/tooth_pattern.h"

namespace {

// Angular widths below this (rad) count as none: no root arc, no tip land.
constexpr double kNoWidth = 1e-12;

// The circle of the root fillet for the flank point at radius R: tangent to the flank there and
// lying in the space. P is the tangent point, M the centre, both in the frame whose +x axis is
// the space centre line.
void FilletCircleAt(const GearData& ring, double R, double rho, Point& P, Point& M) {
    const double psi = HalfToothAngle(ring, R);
    const double c = std::cos(psi);
    const double s = std::sin(psi);
    P = Point{R * c, R * s};
    // The flank's direction of increasing radius: outward, and turned back by the pressure
    // angle at R (the involute winds back as it leaves the base circle, R dpsi/dR = -tan a).
    // Taken exactly rather than from a difference of two flank points, so that the fillet
    // meets the flank without a kink however sharply the involute bends near the base circle.
    const double tanA = R > ring.rb ? std::sqrt(R * R - ring.rb * ring.rb) / ring.rb : 0.0;
    const double length = std::sqrt(1.0 + tanA * tanA);
    const Point t{(c + tanA * s) / length, (s - tanA * c) / length};
    Point n{t.y, -t.x};
    // The space lies on the side of decreasing polar angle of this flank.
    if (-n.x * s + n.y * c > 0.0) {
        n = Point{-n.x, -n.y};
    }
    M = Point{P.x + rho * n.x, P.y + rho * n.y};
}

// How far the fillet circle at flank radius R reaches beyond the root circle (mm); zero where
// it touches the root circle from inside the space.
double FilletOvershoot(const GearData& ring, double R, double rho) {
    Point P;
    Point M;
    FilletCircleAt(ring, R, rho, P, M);
    return std::hypot(M.x, M.y) - (ring.rf - rho);
}

PolarPoint ToPolar(Point p) {
    return PolarPoint{std::hypot(p.x, p.y), std::atan2(p.y, p.x)};
}

// Flank from the tip circle to the fillet (or the root), sampled evenly in roll angle; n + 1
// points. The ends are taken exactly, so that the flank starts on the tip circle and ends on the
// fillet's tangent point.
void SampleFlank(const GearData& ring, double Rt, int n, std::vector<PolarPoint>& flank) {
    flank.clear();
    const double u0 = std::tan(std::acos(ring.rb / ring.ra));
    const double u1 = std::tan(std::acos(ring.rb / Rt));
    for (int i = 0; i <= n; ++i) {
        const double u = u0 + (u1 - u0) * i / n;
        const double R = ring.rb * std::sqrt(1.0 + u * u);
        flank.push_back(PolarPoint{R, HalfToothAngle(ring, R)});
    }
    flank.front() = PolarPoint{ring.ra, HalfToothAngle(ring, ring.ra)};
    flank.back() = PolarPoint{Rt, HalfToothAngle(ring, Rt)};
}

// Root fillet from the flank (point P, not included) around the centre M to the root circle;
// n points. When the space is too narrow for two fillets, the fillet crosses the space centre
// line before it reaches the root circle; it then ends on the centre line, where it meets the
// mirror fillet of the other flank, so that the outline stays closed.
void SampleFillet(const GearData& ring, Point P, Point M, double rho, int n,
                  std::vector<PolarPoint>& fillet) {
    fillet.clear();
    const double a0 = std::atan2(P.y - M.y, P.x - M.x);
    // The root circle is touched on the ray from the ring centre through M.
    double a1 = std::atan2(M.y, M.x);
    while (a1 - a0 > kPi) {
        a1 -= 2.0 * kPi;
    }
    while (a0 - a1 > kPi) {
        a1 += 2.0 * kPi;
    }
    double previous = a0;
    for (int i = 1; i <= n; ++i) {
        const double angle = a0 + (a1 - a0) * i / n;
        const Point q{M.x + rho * std::cos(angle), M.y + rho * std::sin(angle)};
        if (q.y <= 0.0) {
            // Past the space centre line: find the crossing between the previous point (still
            // on this flank's side, as P is) and this one.
            const double across = Bisect(previous, angle, [&](double a) {
                                      return M.y + rho * std::sin(a) > 0.0;
                                  }).fails;
            fillet.push_back(PolarPoint{M.x + rho * std::cos(across), 0.0});
            return;
        }
        fillet.push_back(ToPolar(q));
        previous = angle;
    }
    // The fillet is tangent to the root circle at its end.
    fillet.back().R = ring.rf;
}

// One space in the frame of space 0 (centre line on +x), segment by segment.
struct SpaceTemplate {
    std::vector<ProfileSegment> segments;
};

Point Upper(PolarPoint p) {
    return Point{p.R * std::cos(p.theta), p.R * std::sin(p.theta)};
}

Point Lower(PolarPoint p) {
    return Point{p.R * std::cos(p.theta), -p.R * std::sin(p.theta)};
}

// An arc of radius R from angle from to angle to in the given number of steps; the end points
// are given, so that the arc joins its neighbours exactly.
ProfileSegment Arc(Point first, Point last, double R, double from, double to, int steps) {
    ProfileSegment arc;
    arc.reserve(steps + 1);
    arc.push_back(first);
    for (int i = 1; i < steps; ++i) {
        const double angle = from + (to - from) * i / steps;
        arc.push_back(Point{R * std::cos(angle), R * std::sin(angle)});
    }
    arc.push_back(last);
    return arc;
}

SpaceTemplate BuildSpaceTemplate(const GearData& ring, int d, const std::vector<PolarPoint>& flank,
                                 const std::vector<PolarPoint>& fillet, double thetaR,
                                 bool tipArc) {
    SpaceTemplate space;
    std::vector<ProfileSegment>& segs = space.segments;
    const PolarPoint flankEnd = flank.back();
    const int arcSteps = 4 * d;

    // Flank 1, tip to root.
    segs.emplace_back();
    for (const PolarPoint& p : flank) {
        segs.back().push_back(Upper(p));
    }
    // Fillet 1 down into the root.
    if (!fillet.empty()) {
        ProfileSegment s{segs.back().back()};
        for (const PolarPoint& p : fillet) {
            s.push_back(Upper(p));
        }
        segs.push_back(std::move(s));
    }
    const Point bottom = segs.back().back();
    const Point bottomMirror{bottom.x, -bottom.y};
    // Root arc across the space centre line.
    if (thetaR > kNoWidth) {
        segs.push_back(Arc(bottom, bottomMirror, ring.rf, thetaR, -thetaR, arcSteps));
    }
    // Fillet 2 up from the root, the mirror image of fillet 1.
    if (!fillet.empty()) {
        ProfileSegment s;
        s.reserve(fillet.size() + 1);
        s.push_back(segs.back().back());
        for (auto it = fillet.rbegin() + 1; it != fillet.rend(); ++it) {
            s.push_back(Lower(*it));
        }
        s.push_back(Lower(flankEnd));
        segs.push_back(std::move(s));
    }
    // Flank 2, root to tip.
    {
        ProfileSegment s;
        s.reserve(flank.size());
        s.push_back(segs.back().back());
        for (auto it = flank.rbegin() + 1; it != flank.rend(); ++it) {
            s.push_back(Lower(*it));
        }
        segs.push_back(std::move(s));
    }
    // Tip land of the ring tooth between this space and the next one (clockwise).
    if (tipArc) {
        const double psiA = flank.front().theta;
        const double pitch = 2.0 * kPi / static_cast<double>(ring.z);
        const Point next{ring.ra * std::cos(psiA - pitch), ring.ra * std::sin(psiA - pitch)};
        segs.push_back(Arc(segs.back().back(), next, ring.ra, -psiA, psiA - pitch, arcSteps));
    }
    return space;
}

// Turns copies of the space to the given spaces (ascending numbers), one after the other. The
// segments are written into the storage of the outline the record had before, so that a record
// regenerated on every keystroke does not allocate its thousands of segments anew each time.
void LayOutSpaces(const SpaceTemplate& space, const std::vector<std::size_t>& spaces,
                  ToothProfile& storage, GearData& ring) {
    ring.segments = std::move(storage);
    PatternAroundAxis(space.segments, ring.z, spaces, -(2.0 * kPi / static_cast<double>(ring.z)),
                      1e-9 * std::max(ring.rf, 1.0), ring.segments);
}

void GenerateSpaces(GearData& ring, double mn, int64_t z, double x, double alphaNDeg, double b,
                    double rim, double As, double betaDeg, int64_t hand, int d, double raLimit,
                    int64_t reach) {
    DENTARO_CHECK(d >= 1, "the density factor is at least 1");
    ToothProfile storage = std::move(ring.segments);
    ring.segments.clear();
    ring.valid = 0;
    ring.isInternal = 1;
    ring.isRack = 0;
    ring.mn = mn;
    ring.z = z;
    ring.x = x;
    ring.alphaN = alphaNDeg * kDegree;
    ring.beta = std::abs(betaDeg) * kDegree;
    ring.hand = hand == 0 ? 1 : hand;
    ring.b = b;
    ring.bore = 0.0;
    ring.As = As;
    ring.rim = rim;
    ring.k = 0.0;
    ring.raLimit = raLimit;
    ring.helixShift = 0.0;
    ring.haStar = kHaStar;
    ring.hfStar = kHfStar;
    ring.rhoStar = kRingRhoStar;

    const double cosBeta = std::cos(ring.beta);
    if (!(mn > 0.0) || z < 6 || !(cosBeta >= 0.1)) {
        return;
    }
    // An unreadable number gives no ring rather than one drawn from NaN coordinates.
    if (!std::isfinite(x) || !std::isfinite(ring.alphaN) || !std::isfinite(As)) {
        return;
    }
    const double tanAlphaN = std::tan(ring.alphaN);
    ring.mt = mn / cosBeta;
    ring.alphaT = std::atan(tanAlphaN / cosBeta);
    ring.betaB = std::asin(std::sin(ring.beta) * std::cos(ring.alphaN));
    ring.r = ring.mt * static_cast<double>(z) / 2.0;
    ring.rb = ring.r * std::cos(ring.alphaT);
    // The allowance widens the space: the cutter works further out.
    ring.xE = x + As / (2.0 * mn * tanAlphaN);
    ring.st = ring.mt * (kPi / 2.0 + 2.0 * ring.xE * tanAlphaN);

    double ra = ring.r - mn * (ring.haStar - x);
    double rf = ring.r + mn * (ring.hfStar + ring.xE);
    // Tip raise against interference; a limit within 0.1 mn of the root circle would leave no
    // tooth and is ignored.
    if (ra < raLimit && rf - 0.1 * mn > raLimit) {
        ring.k = (raLimit - ra) / mn;
        ra = raLimit;
    }
    // Inside the base circle there is no involute to mesh with.
    ring.undercut = ring.rb > ra ? 1 : 0;
    ra = std::max(ra, ring.rb);
    ring.ra = ra;
    ring.rf = rf;

    const double halfPitch = kPi / static_cast<double>(z);
    // The ring tooth has no thickness at the tip: move the tip out to where it has.
    ring.pointed = 0;
    if (HalfToothAngle(ring, ra) >= halfPitch) {
        ra = Bisect(ra, rf, [&](double R) { return !(HalfToothAngle(ring, R) < halfPitch); }).fails;
        ring.pointed = 1;
    }
    // The space closes before the root circle: its bottom is where the flanks meet.
    if (HalfToothAngle(ring, rf) <= 0.0) {
        rf = Bisect(ra, rf, [&](double R) { return !(HalfToothAngle(ring, R) <= 0.0); }).holds;
    }
    ring.ra = ra;
    ring.rf = rf;
    ring.rFf = ra;
    ring.sa = 2.0 * ra * (halfPitch - HalfToothAngle(ring, ra));
    ring.rOuter = rf + rim;

    if (!(rim > 0.0)) {
        return;
    }
    // No space at the tip circle, or no depth between tip and root circle (the ring teeth have
    // no thickness even at the root, or the space none even at the tip): nothing can be cut.
    if (!(ra < rf) || !(HalfToothAngle(ring, ra) > 0.0)) {
        return;
    }

    // Root fillet, tangent to the flank and, from inside the space, to the root circle.
    const double rho = ring.rhoStar * mn;
    double Rt = rf;
    bool hasFillet = false;
    {
        const double lo = ra + 1e-9 * mn;
        const double hi = rf;
        if (FilletOvershoot(ring, lo, rho) < 0.0 && FilletOvershoot(ring, hi, rho) > 0.0) {
            const Bracket b =
                Bisect(lo, hi, [&](double R) { return FilletOvershoot(ring, R, rho) < 0.0; });
            Rt = (b.holds + b.fails) / 2.0;
            hasFillet = true;
        }
    }

    const int n = 14 * d;
    std::vector<PolarPoint> flank;
    flank.reserve(n + 1);
    SampleFlank(ring, Rt, n, flank);

    std::vector<PolarPoint> fillet;
    double thetaR = HalfToothAngle(ring, rf);
    if (hasFillet) {
        Point P;
        Point M;
        FilletCircleAt(ring, Rt, rho, P, M);
        fillet.reserve(8 * d);
        SampleFillet(ring, P, M, rho, 8 * d, fillet);
        thetaR = fillet.back().theta;
    }
    // Without a root arc both halves of the space end in one point on its centre line.
    if (!(thetaR > kNoWidth)) {
        PolarPoint& bottom = hasFillet ? fillet.back() : flank.back();
        bottom.theta = 0.0;
        thetaR = 0.0;
    }

    const double psiA = HalfToothAngle(ring, ra);
    const bool tipArc = halfPitch - psiA > kNoWidth;
    // A ring tooth without a tip land: the flanks of the two spaces beside it meet on its
    // centre line.
    if (!tipArc) {
        flank.front().theta = halfPitch;
    }

    const SpaceTemplate space = BuildSpaceTemplate(ring, d, flank, fillet, thetaR, tipArc);
    LayOutSpaces(space, TeethAroundFirst(z, reach), storage, ring);

    ring.valid = 1;
    ComputeRingInspection(ring);
}

}  // namespace

void GenerateRingGear(GearData& ring, double mn, int64_t z, double x, double alphaNDeg, double b,
                      double rim, double As, double betaDeg, int64_t hand, int d, double raLimit) {
    GenerateSpaces(ring, mn, z, x, alphaNDeg, b, rim, As, betaDeg, hand, d, raLimit, -1);
}

void GenerateRingGearAroundFirstSpace(GearData& ring, double mn, int64_t z, double x,
                                      double alphaNDeg, double b, double rim, double As,
                                      double betaDeg, int64_t hand, int d, double raLimit,
                                      int64_t reach) {
    GenerateSpaces(ring, mn, z, x, alphaNDeg, b, rim, As, betaDeg, hand, d, raLimit, reach);
}

double RingTipLimit(const GearData& pinion, const GearData& ring, double a) {
    const double cosAlphaW = (ring.rb - pinion.rb) / a;
    if (!(a > 0.0) || !(cosAlphaW >= -1.0 && cosAlphaW <= 1.0)) {
        return 0.0;
    }
    const double sinAlphaW = std::sin(std::acos(cosAlphaW));
    // Roll length from T1 to where the pinion's involute begins.
    const double s = std::sqrt(std::max(pinion.rFf * pinion.rFf - pinion.rb * pinion.rb, 0.0));
    const double roll = s + a * sinAlphaW;
    const double limit = std::sqrt(ring.rb * ring.rb + roll * roll);
    return std::isfinite(limit) ? limit : 0.0;
}

RingSpaceLayout RingOutlineLayout(const GearData& ring) {
    RingSpaceLayout layout;
    if (ring.valid == 0 || ring.z < 6 || ring.segments.empty()) {
        return layout;
    }
    const std::size_t perSpace = ring.segments.size() / static_cast<std::size_t>(ring.z);
    const double halfPitch = kPi / static_cast<double>(ring.z);
    layout.tipArc = halfPitch - HalfToothAngle(ring, ring.ra) > kNoWidth;
    // Flank, [fillet], [root arc], [fillet], flank, [tip arc].
    const std::size_t optional = perSpace - 2 - (layout.tipArc ? 1 : 0);
    layout.fillets = optional >= 2;
    layout.rootArc = optional % 2 == 1;
    return layout;
}
