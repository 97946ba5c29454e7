// Outline of a straight rack with the basic rack profile: root flats, root roundings of radius
// 0.38 mn, straight flanks at the normal pressure angle, tip flats (or pointed teeth) and the
// rectangular back, as one closed counter-clockwise polygon.
#include "geometry/rack_outline.h"

#include <cmath>
#include <vector>

#include "base/check.h"
#include "base/units.h"

namespace {

// Straight pieces shorter than this (|dx| + |dy|, mm) are left out of the outline.
constexpr double kShortestLine = 1e-9;

// Builds the outline as a chain: every piece starts exactly where the previous one ended, so
// the polygon closes without gaps whatever the rounding of the individual coordinates.
struct OutlineChain {
    ToothProfile& segments;
    Point current;

    void LineTo(Point to) {
        if (std::abs(to.x - current.x) + std::abs(to.y - current.y) < kShortestLine) {
            return;
        }
        segments.push_back(ProfileSegment{current, to});
        current = to;
    }

    // A curved piece through the given points; its first point is the current point.
    void CurveThrough(const std::vector<Point>& points) {
        ProfileSegment segment;
        segment.reserve(points.size() + 1);
        segment.push_back(current);
        segment.insert(segment.end(), points.begin(), points.end());
        segments.push_back(std::move(segment));
        current = points.back();
    }

    // The last piece, back to the first point of the outline. A piece too short to keep is
    // closed by moving the end of the previous one onto the start instead.
    void CloseAt(Point start) {
        if (std::abs(start.x - current.x) + std::abs(start.y - current.y) < kShortestLine) {
            segments.back().back() = start;
        } else {
            segments.push_back(ProfileSegment{current, start});
        }
        current = start;
    }
};

}  // namespace

void GenerateRack(GearData& rack, double mn, double alphaNDeg, double betaDeg, int64_t hand,
                  int64_t n, double Hp, double b, double As, int d) {
    DENTARO_CHECK(d >= 1, "the density factor is at least 1");
    rack.segments.clear();
    rack.valid = 0;
    rack.isRack = 1;
    rack.isInternal = 0;
    rack.mn = mn;
    rack.alphaN = alphaNDeg * kDegree;
    rack.beta = std::abs(betaDeg) * kDegree;
    rack.hand = hand == 0 ? 1 : hand;
    rack.z = n;
    rack.b = b;
    rack.bore = 0.0;
    rack.As = As;
    rack.rackHeight = Hp;
    rack.r = 0.0;
    rack.haStar = kHaStar;
    rack.hfStar = kHfStar;
    rack.rhoStar = kRhoStar;

    const double cosBeta = std::cos(rack.beta);
    if (!(mn > 0.0) || n < 1 || !(cosBeta >= 0.1)) {
        return;
    }
    // An unreadable field (not a number) gives no rack rather than one drawn from NaN
    // coordinates.
    if (!std::isfinite(rack.alphaN) || !std::isfinite(Hp) || !std::isfinite(As) ||
        !std::isfinite(b)) {
        return;
    }
    const double alphaN = rack.alphaN;
    const double tanAlphaN = std::tan(alphaN);
    const double cosAlphaN = std::cos(alphaN);
    rack.mt = mn / cosBeta;
    rack.alphaT = std::atan(tanAlphaN / cosBeta);

    const double p = kPi * mn;      // normal pitch
    const double pt = p / cosBeta;  // pitch along the rack
    const double ha = rack.haStar * mn;
    const double hf = rack.hfStar * mn;
    const double rho = rack.rhoStar * mn;
    // The back must lie below the root line.
    if (!(Hp > hf)) {
        return;
    }

    // Normal section, tooth centre line at x = 0: half the tooth on the datum line, and the
    // centre of the root rounding, rho above the root line and rho off the straight flank.
    const double s2 = (p / 2.0 - As) / 2.0;
    const double yR = -hf + rho;
    const double xR = s2 - yR * tanAlphaN + rho / cosAlphaN;
    // Where the rounding runs into the straight flank.
    const double xFoot = xR - rho * cosAlphaN;

    double w = s2 - ha * tanAlphaN;  // half the tip flat
    double h = ha;                   // tip height above the datum line
    rack.pointed = w <= 0.0 ? 1 : 0;
    if (rack.pointed != 0) {
        // The flanks meet below the tip line. When they would meet even below the roundings
        // (a thickness allowance of the order of the tooth itself), the tooth has no straight
        // flank left and the roundings of its two sides cross: there is no rack to draw.
        if (!(xFoot > 0.0)) {
            return;
        }
        w = 0.0;
        h = s2 / tanAlphaN;
    }
    rack.st = 2.0 * s2 / cosBeta;
    rack.sa = 2.0 * w / cosBeta;

    // Root rounding from its lowest point on the root line to the start of the straight flank,
    // transverse section, relative to the tooth centre line.
    const int roundingSteps = 6 * d;
    std::vector<double> X(roundingSteps + 1);
    std::vector<double> Y(roundingSteps + 1);
    for (int i = 0; i <= roundingSteps; ++i) {
        const double phi = 1.5 * kPi - (0.5 * kPi - alphaN) * i / roundingSteps;
        X[i] = (xR + rho * std::cos(phi)) / cosBeta;
        Y[i] = yR + rho * std::sin(phi);
    }
    // The lowest point lies on the root line right below the rounding centre.
    X[0] = xR / cosBeta;
    Y[0] = -hf;
    // The roundings of neighbouring teeth would overlap: no root flat is left between them.
    if (pt / 2.0 < X[0]) {
        return;
    }

    const double L = static_cast<double>(n) * pt;
    rack.rackLength = L;

    OutlineChain chain{rack.segments, Point{0.0, -Hp}};
    chain.LineTo(Point{L, -Hp});  // back
    chain.LineTo(Point{L, -hf});  // right end
    const double tipHalf = w / cosBeta;
    std::vector<Point> rounding(roundingSteps);
    for (int64_t j = n - 1; j >= 0; --j) {
        // Each tooth centre straight from its index, so that the teeth keep the exact pitch
        // however long the rack.
        const double u = (static_cast<double>(j) + 0.5) * pt;
        chain.LineTo(Point{u + X[0], -hf});  // root flat
        for (int i = 1; i <= roundingSteps; ++i) {
            rounding[i - 1] = Point{u + X[i], Y[i]};
        }
        chain.CurveThrough(rounding);         // right rounding, upward
        chain.LineTo(Point{u + tipHalf, h});  // right flank
        if (rack.pointed == 0) {
            chain.LineTo(Point{u - tipHalf, h});  // tip flat
        }
        chain.LineTo(Point{u - X[roundingSteps], Y[roundingSteps]});  // left flank
        for (int i = roundingSteps - 1; i >= 0; --i) {
            rounding[roundingSteps - 1 - i] = Point{u - X[i], Y[i]};
        }
        chain.CurveThrough(rounding);  // left rounding, downward
    }
    chain.LineTo(Point{0.0, -hf});   // last root flat
    chain.CloseAt(Point{0.0, -Hp});  // left end, back to the start

    rack.rf = hf;
    rack.ra = h;
    rack.helixShift = static_cast<double>(rack.hand) * std::tan(rack.beta) * b;
    rack.valid = 1;
}
