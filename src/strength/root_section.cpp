// The critical root section, measured on a generated tooth: the auxiliary outlines (virtual
// spur gear, virtual internal gear, short rack) and the tangent method with the load at the tip,
// which gives the tooth form factor YF and the stress correction factor YS.
#include <cmath>
#include <vector>

#include "base/units.h"
#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"
#include "strength/load_capacity.h"

namespace {

// The auxiliary outlines are generated eight times as dense as on screen, so that the critical
// point and the fillet radius are read off a finely divided fillet.
constexpr int kStrengthDensity = 8;
// The root of tooth 0 is read off half a pitch beside it; its neighbours are laid out too, since
// the point where two teeth meet belongs to both. A virtual gear of hundreds of teeth is thus
// generated in a few, with the same points.
constexpr int64_t kTeethBeside = 2;

// The number of teeth of the spur gear whose transverse section matches the normal section of
// a helical gear, rounded, and at least 6.
int64_t VirtualTeeth(const GearData& gear) {
    const double cosBetaB = std::cos(gear.betaB);
    const double zn = static_cast<double>(gear.z) / (cosBetaB * cosBetaB * std::cos(gear.beta));
    const double rounded = std::round(zn);
    // A gear of millions of teeth is a rack as far as its root is concerned; the cap keeps the
    // outline to a size that can be generated.
    if (!(rounded >= 6.0)) {
        return 6;
    }
    return rounded > 100000.0 ? 100000 : static_cast<int64_t>(rounded);
}

}  // namespace

GearData BuildStrengthOutline(const GearData& gear, PairKind kind) {
    GearData outline;
    if (kind == PairKind::Rack) {
        GenerateRack(outline, gear.mn, Degrees(gear.alphaN), 0.0, 1, 3, gear.rackHeight, gear.b,
                     gear.As, kStrengthDensity);
        return outline;
    }
    const int64_t zn = VirtualTeeth(gear);
    if (kind == PairKind::Internal) {
        const double rim = gear.rim < 2.0 * gear.mn ? 2.0 * gear.mn : gear.rim;
        GenerateRingGearAroundFirstSpace(outline, gear.mn, zn, gear.x, Degrees(gear.alphaN), gear.b,
                                         rim, gear.As, 0.0, 1, kStrengthDensity, 0.0, kTeethBeside);
        return outline;
    }
    SetExternalGear(outline, gear.mn, zn, gear.x, Degrees(gear.alphaN), gear.b, 0.0, gear.k, 0.0,
                    1);
    outline.As = gear.As;
    GenerateExternalGearAroundFirstTooth(outline, kStrengthDensity, kTeethBeside);
    return outline;
}

namespace {

// The points of one half pitch in the tooth frame: from the middle of the space along the root
// and up the flank to the tip. The outline generators lay tooth 0 (the ring: space 0) on the +x
// axis and run counter-clockwise (the ring clockwise), which gives this order directly.
std::vector<Point> HalfPitchInToothFrame(const GearData& gear, PairKind kind) {
    std::vector<Point> points;
    const double m = gear.mn;
    const double minStep = m * 1e-9;
    auto keep = [&](Point p) {
        if (!points.empty()) {
            const Point& last = points.back();
            if (!(std::abs(p.x - last.x) + std::abs(p.y - last.y) > minStep)) {
                return;
            }
        }
        points.push_back(p);
    };

    if (kind == PairKind::Rack) {
        const double p = kPi * gear.mt;
        for (const ProfileSegment& segment : gear.segments) {
            for (const Point& q : segment) {
                const double s = q.x - p / 2.0;
                if (s >= -1e-12 && s <= p / 2.0 + 1e-9 && q.y > 1e-9 - gear.rackHeight) {
                    keep(Point{s, q.y});
                }
            }
        }
        return points;
    }

    const double halfPitch = kPi / static_cast<double>(gear.z);
    // Only points within the half pitch next to the +x axis can be kept: a cheap test on the
    // coordinates passes them on to the exact test on the polar angle.
    const bool prefilter = gear.z >= 3;
    const double tanLimit = std::tan(halfPitch + 1e-6);
    for (const ProfileSegment& segment : gear.segments) {
        for (const Point& q : segment) {
            if (prefilter && (!(q.x > 0.0) || q.y > 1e-6 * q.x || -q.y > tanLimit * q.x)) {
                continue;
            }
            const double r = std::hypot(q.x, q.y);
            if (kind == PairKind::External) {
                const double theta = std::atan2(q.y, q.x);
                if (theta >= -halfPitch - 1e-9 && theta <= 1e-12) {
                    keep(Point{r * std::sin(-theta), r * std::cos(theta)});
                }
            } else {
                // The ring tooth's centre line lies half a pitch below the space centre line;
                // the tooth points toward the ring centre.
                const double theta = std::atan2(q.y, q.x) + halfPitch;
                if (theta >= -1e-12 && theta <= halfPitch + 1e-9) {
                    keep(Point{r * std::sin(theta), -r * std::cos(theta)});
                }
            }
        }
    }
    return points;
}

// Direction of the chord from a to b against the tooth axis, degrees (0: along the axis toward
// the tip, 90: across it).
double ChordAngle(Point a, Point b) {
    return Degrees(std::atan2(std::abs(b.x - a.x), b.y - a.y));
}

// Radius of the circle through a, b and c; a very large radius for points in a straight line.
double CircleRadius(Point a, Point b, Point c) {
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::abs(d) < 1e-15) {
        return 1e6;
    }
    const double a2 = a.x * a.x + a.y * a.y;
    const double b2 = b.x * b.x + b.y * b.y;
    const double c2 = c.x * c.x + c.y * c.y;
    const double ux = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
    const double uy = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
    return std::hypot(a.x - ux, a.y - uy);
}

}  // namespace

bool FindRootSection(const GearData& gear, PairKind kind, RootSection& section) {
    section = RootSection{};
    // The 30-degree tangent of an external tooth; the fillet of an internal tooth is met at 60.
    const double tangentAngle = kind == PairKind::Internal ? 60.0 : 30.0;
    const double m = gear.mn;
    if (gear.segments.empty() || !(m > 0.0) || (kind != PairKind::Rack && gear.z < 1)) {
        return false;
    }
    const std::vector<Point> pts = HalfPitchInToothFrame(gear, kind);
    if (pts.size() < 8) {
        return false;
    }

    // The tip: the first point that reaches the tip circle (the rack: its tip line).
    const int n = static_cast<int>(pts.size());
    int t = -1;
    for (int i = 0; i < n && t < 0; ++i) {
        const Point& p = pts[i];
        const double r = std::hypot(p.x, p.y);
        const bool atTip = kind == PairKind::External   ? r >= gear.ra - m * 1e-7
                           : kind == PairKind::Internal ? r <= gear.ra + m * 1e-7
                                                        : p.y >= gear.ra - 1e-9;
        if (atTip) {
            t = i;
        }
    }
    if (t < 4) {
        return false;
    }

    // The critical point: where the outline, coming up out of the root, first turns steeper
    // than the tangent angle against the tooth axis.
    int j = -1;
    for (int l = 1; l <= t - 1 && j < 0; ++l) {
        const double a1 = ChordAngle(pts[l - 1], pts[l]);
        const double a2 = ChordAngle(pts[l], pts[l + 1]);
        if (a1 > tangentAngle && a2 <= tangentAngle) {
            j = l;
        }
    }
    if (j < 0) {
        return false;
    }
    const Point critical = pts[j];
    section.criticalX = critical.x;
    section.criticalY = critical.y;
    section.chord = 2.0 * critical.x;

    // Fillet radius from the circle through the critical point and a neighbour on each side.
    int s = 3;
    if (j < 3) {
        s = j;
    }
    if (j + s > t) {
        s = t - j;
    }
    if (s < 1) {
        return false;
    }
    section.filletRadius = CircleRadius(pts[j - s], critical, pts[j + s]);

    // The load acts at the tip, normal to the flank; its line meets the tooth centre line at
    // y_B, the bending arm is measured from there down to the critical section.
    const Point& tip = pts[t];
    const double dx = tip.x - pts[t - 1].x;
    const double dy = tip.y - pts[t - 1].y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0)) {
        return false;
    }
    double nx = -dy / length;
    double ny = dx / length;
    if (nx > 0.0) {
        nx = -nx;
        ny = -ny;
    }
    if (std::abs(nx) < 1e-12) {
        return false;
    }
    const double yB = tip.y - tip.x * ny / nx;
    section.bendingArm = yB - critical.y;
    section.loadAngle = std::atan(std::abs(ny / nx));
    if (!(section.bendingArm > 0.0) || !(section.chord > 0.0)) {
        return false;
    }

    const double sFn = section.chord / m;
    const double hFe = section.bendingArm / m;
    section.formFactor =
        6.0 * hFe * std::cos(section.loadAngle) / (sFn * sFn * std::cos(gear.alphaN));
    const double L = section.chord / section.bendingArm;
    double qs = section.chord / (2.0 * section.filletRadius);
    qs = qs < 1.0 ? 1.0 : (qs > 8.0 ? 8.0 : qs);
    section.stressCorrection = (1.2 + 0.13 * L) * std::pow(qs, 1.0 / (1.21 + 2.3 / L));
    section.found = 1;
    return true;
}
