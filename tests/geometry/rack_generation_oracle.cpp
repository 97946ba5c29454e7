// The cut is found by brute force over the rolling: for a circle of radius R on the gear, every
// point of the cutter tooth's flank passes through that circle at two rolling positions, and the
// smallest angle from the tooth centre line at which that happens is where the tooth ends.
#include "geometry/rack_generation_oracle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNever = 1e9;

// The cutter in its own frame, normal section: v is the height above the gear centre when the
// cutter stands over the tooth, u the distance across from the middle of the cutter space
// that forms the tooth. The cutter tooth to the right of that space begins at u = SpaceHalfWidth.
struct Cutter {
    double p = 0.0;      // normal pitch
    double datum = 0.0;  // height of the datum line
    double tip = 0.0;    // height of the cutter's tip line
    double rho = 0.0;
    double tanA = 0.0, sinA = 0.0, cosA = 0.0;
    double centreU = 0.0, centreV = 0.0;  // centre of the tip rounding
    double joinV = 0.0;                   // height where rounding and straight flank join
    double cosBeta = 1.0;
    double r = 0.0;  // pitch radius (the rolling circle)
};

Cutter MakeCutter(const RackCutter& c) {
    Cutter k;
    k.p = kPi * c.mn;
    k.cosBeta = std::cos(c.beta);
    k.r = c.z * c.mn / k.cosBeta / 2.0;
    k.datum = k.r + c.xE * c.mn;
    k.tip = k.datum - c.hfStar * c.mn;
    k.rho = c.rhoStar * c.mn;
    k.tanA = std::tan(c.alphaN);
    k.sinA = std::sin(c.alphaN);
    k.cosA = std::cos(c.alphaN);
    // The rounding touches the tip line and the straight flank; its centre lies rho above the
    // tip line and rho from the flank, measured square to the flank.
    k.centreV = k.tip + k.rho;
    k.joinV = k.centreV - k.rho * k.sinA;
    const double flankUAtJoin = k.p / 4.0 + (k.datum - k.joinV) * k.tanA;
    k.centreU = flankUAtJoin + k.rho * k.cosA;
    return k;
}

// Half width of the cutter space at height v, normal section. The space widens toward the
// cutter's tip; below the tip line there is no cutter at all.
double SpaceHalfWidthNormal(const Cutter& k, double v) {
    if (v >= k.joinV) {
        return k.p / 4.0 + (k.datum - v) * k.tanA;
    }
    const double dv = v - k.centreV;
    return k.centreU - std::sqrt(std::max(k.rho * k.rho - dv * dv, 0.0));
}

// The transverse section of the inclined cutter tooth is the normal one stretched across.
double SpaceHalfWidth(const Cutter& k, double v) {
    return SpaceHalfWidthNormal(k, v) / k.cosBeta;
}

// The cutter tooth ends where its two roundings meet when they overlap, otherwise at its
// tip line.
double LowestCutterHeight(const Cutter& k) {
    const double half = k.p / 2.0;
    if (SpaceHalfWidthNormal(k, k.tip) <= half) {
        return k.tip;
    }
    double lo = k.tip;
    double hi = k.datum + k.p;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (SpaceHalfWidthNormal(k, mid) > half) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return hi;
}

// A point of the gear at radius R and angle theta from the tooth centre line (toward the cutter
// tooth on the right) lies, after the gear has rolled through the angle a, at height
// R cos(theta + a) and at R sin(theta + a) - r a across the cutter. For the cutter flank point
// at height v, the two rolling positions that bring it onto the circle give theta directly.
double AngleWhereFlankPointMeetsCircle(const Cutter& k, double R, double v, double side) {
    const double c = std::clamp(v / R, -1.0, 1.0);
    const double omega = side * std::acos(c);
    const double a = (R * std::sin(omega) - SpaceHalfWidth(k, v)) / k.r;
    return omega - a;
}

double MinimumOverFlank(const Cutter& k, double R, double vLow) {
    if (R < vLow) {
        return kNever;
    }
    double best = kNever;
    for (const double side : {-1.0, 1.0}) {
        // Scan the flank heights that the circle reaches, then refine every local minimum by
        // golden section. The rounding changes fastest just above the tip line, so the scan is
        // denser there.
        constexpr int kScan = 48;
        double values[kScan + 1];
        double heights[kScan + 1];
        for (int i = 0; i <= kScan; ++i) {
            const double s = static_cast<double>(i) / kScan;
            heights[i] = vLow + (R - vLow) * s * s;
            values[i] = AngleWhereFlankPointMeetsCircle(k, R, heights[i], side);
            best = std::min(best, values[i]);
        }
        for (int i = 0; i <= kScan; ++i) {
            const bool localMin = (i == 0 || values[i] <= values[i - 1]) &&
                                  (i == kScan || values[i] <= values[i + 1]);
            if (!localMin) {
                continue;
            }
            double lo = heights[std::max(i - 1, 0)];
            double hi = heights[std::min(i + 1, kScan)];
            const double g = (std::sqrt(5.0) - 1.0) / 2.0;
            double x1 = hi - g * (hi - lo);
            double x2 = lo + g * (hi - lo);
            double f1 = AngleWhereFlankPointMeetsCircle(k, R, x1, side);
            double f2 = AngleWhereFlankPointMeetsCircle(k, R, x2, side);
            for (int it = 0; it < 80 && hi - lo > 1e-10 * R; ++it) {
                if (f1 <= f2) {
                    hi = x2;
                    x2 = x1;
                    f2 = f1;
                    x1 = hi - g * (hi - lo);
                    f1 = AngleWhereFlankPointMeetsCircle(k, R, x1, side);
                } else {
                    lo = x1;
                    x1 = x2;
                    f1 = f2;
                    x2 = lo + g * (hi - lo);
                    f2 = AngleWhereFlankPointMeetsCircle(k, R, x2, side);
                }
            }
            best = std::min({best, f1, f2});
        }
    }
    return best;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

}  // namespace

double UncutHalfAngle(const RackCutter& cutter, double R) {
    const Cutter k = MakeCutter(cutter);
    return MinimumOverFlank(k, R, LowestCutterHeight(k));
}

double CutRootRadius(const RackCutter& cutter) {
    return LowestCutterHeight(MakeCutter(cutter));
}

std::vector<PolarSample> TraceUncutBoundary(const RackCutter& cutter, double ra, double tolerance,
                                            double maxStep) {
    const Cutter k = MakeCutter(cutter);
    const double vLow = LowestCutterHeight(k);
    const double halfPitch = kPi / cutter.z;
    std::vector<PolarSample> out;

    // A tooth that the flanks close before the blank's tip circle ends in a point there.
    double top = ra;
    if (MinimumOverFlank(k, ra, vLow) < 0.0) {
        double lo = vLow;
        double hi = ra;
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (MinimumOverFlank(k, mid, vLow) > 0.0 ? lo : hi) = mid;
        }
        top = lo;
    }

    // An arc in steps short enough for its chords to stay within the tolerance.
    auto arc = [&](double R, double from, double to) {
        const double step = std::min(2.0 * std::sqrt(2.0 * tolerance / R), maxStep / R);
        const int n = 1 + static_cast<int>(std::abs(to - from) / step);
        for (int i = 0; i <= n; ++i) {
            out.push_back(PolarSample{R, from + (to - from) * i / n});
        }
    };

    // The flank is traced in s with R = root + (top - root) s^2: it leaves the root circle
    // tangentially and runs about evenly in s. Subdivided until every chord lies within the
    // tolerance of the curve.
    struct Sample {
        double s, R, theta;
    };
    auto at = [&](double s) {
        const double R = vLow + (top - vLow) * s * s;
        return Sample{s, R, std::min(MinimumOverFlank(k, R, vLow), halfPitch)};
    };
    auto xy = [](const Sample& s, double& x, double& y) {
        x = s.R * std::cos(s.theta);
        y = s.R * std::sin(s.theta);
    };
    const Sample first = at(0.0);
    if (first.theta < halfPitch) {
        arc(vLow, halfPitch, first.theta);
        out.pop_back();
    }
    out.push_back(PolarSample{first.R, first.theta});
    const int kStart = 32;
    Sample prev = first;
    struct Span {
        Sample a, b;
        int depth;
    };
    for (int i = 1; i <= kStart; ++i) {
        const Sample next = at(static_cast<double>(i) / kStart);
        std::vector<Span> stack{{prev, next, 0}};
        while (!stack.empty()) {
            const Span s = stack.back();
            stack.pop_back();
            const Sample m = at(0.5 * (s.a.s + s.b.s));
            double ax, ay, bx, by, mx, my;
            xy(s.a, ax, ay);
            xy(s.b, bx, by);
            xy(m, mx, my);
            const bool tooFar = SegmentDistance(mx, my, ax, ay, bx, by) > tolerance;
            const bool tooLong = std::hypot(bx - ax, by - ay) > maxStep;
            if ((tooFar || tooLong) && s.depth < 40) {
                // Second half first on the stack, so the first half is emitted first.
                stack.push_back({m, s.b, s.depth + 1});
                stack.push_back({s.a, m, s.depth + 1});
            } else {
                out.push_back(PolarSample{s.b.R, s.b.theta});
            }
        }
        prev = next;
    }
    const double tipFrom = std::max(out.back().theta, 0.0);
    out.pop_back();
    arc(top, tipFrom, 0.0);
    return out;
}
