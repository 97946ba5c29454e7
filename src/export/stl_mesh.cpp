// Meshing of the gears for STL: the outline thinned to the chord tolerance, cut into one
// polygon per tooth, triangulated and extruded, with the bore, keyway and hubs.
#include "export/stl_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/units.h"
#include "export/solid_rule.h"
#include "geometry/external_outline.h"
#include "geometry/rack_outline.h"
#include "geometry/regenerate.h"
#include "geometry/ring_outline.h"
#include "hub/keyway.h"

namespace {

// The outline is regenerated at this many times the normal number of points, then thinned.
constexpr int kStlDensity = 16;

// The angle step along a circle of radius R whose chord deviates t from the arc.
double ChordStep(double R, double t) {
    return R > t ? 2.0 * std::acos(1.0 - t / R) : kPi / 2.0;
}

double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

void Emit(const Vec3& A, const Vec3& B, const Vec3& C, StlTriangleList& out) {
    StlTriangle t;
    t.x[0] = A.x, t.x[1] = B.x, t.x[2] = C.x;
    t.y[0] = A.y, t.y[1] = B.y, t.y[2] = C.y;
    t.z[0] = A.z, t.z[1] = B.z, t.z[2] = C.z;
    out.push_back(t);
}

// A point of the cross-section at layer l of L: turned, moved and lifted. The top layer lies
// at exactly b so that the faces meeting there share their vertices bit for bit.
Vec3 LayerPoint(double px, double py, double x, double y, double a, double twist, double shift,
                double b, int l, int L) {
    const double f = static_cast<double>(l) / static_cast<double>(L);
    const double ang = a + twist * f;
    const double c = std::cos(ang), s = std::sin(ang);
    return {x + px * c - py * s + shift * f, y + px * s + py * c, l == L ? b : b * f};
}

double Distance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len = std::hypot(dx, dy);
    if (len < 1e-15) {
        return std::hypot(px - ax, py - ay);
    }
    return std::fabs(dx * (py - ay) - dy * (px - ax)) / len;
}

// The tooth ring of an external gear or a ring gear: the thinned outline cut into one polygon
// per tooth, down to a circle of radius rc (or the centre when rc <= 0).
struct ToothRing {
    std::vector<double> x, y;  // outline points, then the circle points (or the centre)
    int profileCount = 0;
    int circleCount = 0;  // 0 when the centre point closes the polygons
    std::vector<StlIndexTriangle> triangles;
};

// Two outline points this close are one point in the single precision of an STL file: a
// facet between them would have no area. A tip cut down almost to the root circle by a
// large tip shortening leaves such pairs where the tip land meets the flanks.
bool SameStlPoint(double ax, double ay, double bx, double by) {
    const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)});
    const double apart = 4.0 * std::numeric_limits<float>::epsilon() * scale + 1e-9;
    return std::fabs(ax - bx) <= apart && std::fabs(ay - by) <= apart;
}

// Merges every run of coincident neighbours of the closed outline into one point: the tooth
// boundary if one of them is one (so that each tooth keeps its boundary), else the first.
// `boundary` holds the indices of the boundary points before and after.
void MergeCoincidentPoints(StlSection& section, std::vector<int>& boundary) {
    std::vector<char> isBoundary(section.x.size(), 0);
    for (int b : boundary) {
        isBoundary[static_cast<size_t>(b)] = 1;
    }
    StlSection merged;
    std::vector<char> mergedBoundary;
    for (size_t i = 0; i < section.x.size(); ++i) {
        if (!merged.x.empty() &&
            SameStlPoint(merged.x.back(), merged.y.back(), section.x[i], section.y[i])) {
            if (isBoundary[i] != 0 && mergedBoundary.back() == 0) {
                merged.x.back() = section.x[i];
                merged.y.back() = section.y[i];
                mergedBoundary.back() = 1;
            }
            merged.keep.back() = static_cast<char>(merged.keep.back() | section.keep[i]);
            continue;
        }
        merged.x.push_back(section.x[i]);
        merged.y.push_back(section.y[i]);
        merged.keep.push_back(section.keep[i]);
        mergedBoundary.push_back(isBoundary[i]);
    }
    const size_t n = merged.x.size();
    if (n > 1 && SameStlPoint(merged.x[n - 1], merged.y[n - 1], merged.x[0], merged.y[0])) {
        if (mergedBoundary[n - 1] != 0 && mergedBoundary[0] == 0) {
            merged.x[0] = merged.x[n - 1];
            merged.y[0] = merged.y[n - 1];
            mergedBoundary[0] = 1;
        }
        merged.keep[0] = static_cast<char>(merged.keep[0] | merged.keep[n - 1]);
        merged.x.pop_back();
        merged.y.pop_back();
        merged.keep.pop_back();
        mergedBoundary.pop_back();
    }
    boundary.clear();
    for (size_t i = 0; i < mergedBoundary.size(); ++i) {
        if (mergedBoundary[i] != 0) {
            boundary.push_back(static_cast<int>(i));
        }
    }
    section = std::move(merged);
}

// The circle of radius rc is divided so that its chords deviate at most tc from it.
bool BuildToothRing(const GearData& gear, double rc, double t, double tc, bool ring,
                    ToothRing& out) {
    const int64_t z = gear.z;
    if (z < 1) {
        return false;
    }
    const double tau = 2.0 * kPi / static_cast<double>(z);
    const double h = ring ? 0.0 : 0.5;
    StlSection flat = FlattenProfile(gear.segments);
    // A thinned chord of the root sags towards the axis by up to t: where the inner circle of
    // an external gear comes that close to the teeth, the outline keeps its fine points, so
    // that its chords stay outside the circle however thin the wall between them.
    const double keepBelow = ring || !(rc > 0.0) ? 0.0 : rc + 2.0 * t;
    std::vector<int> boundaryOld;
    for (size_t i = 0; i < flat.x.size(); ++i) {
        const double u = std::atan2(flat.y[i], flat.x[i]) / tau + h;
        if (std::fabs(u - std::nearbyint(u)) < 1e-7) {
            flat.keep[i] = 1;
            boundaryOld.push_back(static_cast<int>(i));
        } else if (std::hypot(flat.x[i], flat.y[i]) < keepBelow) {
            flat.keep[i] = 1;
        }
    }
    MergeCoincidentPoints(flat, boundaryOld);
    if (static_cast<int64_t>(boundaryOld.size()) != z) {
        return false;
    }
    std::vector<int> oldToNew;
    const StlSection reduced = ReduceProfile(flat, t, &oldToNew);
    out.x = reduced.x;
    out.y = reduced.y;
    out.profileCount = static_cast<int>(reduced.x.size());
    const int np = out.profileCount;

    int nArc = 0;
    if (rc > 0.0) {
        nArc = std::max(1, static_cast<int>(std::ceil(tau / ChordStep(rc, tc))));
        out.circleCount = static_cast<int>(z) * nArc;
        for (int j = 0; j < out.circleCount; ++j) {
            const double ang = (static_cast<double>(j) / nArc - h) * tau;
            out.x.push_back(rc * std::cos(ang));
            out.y.push_back(rc * std::sin(ang));
        }
    } else {
        out.circleCount = 0;
        out.x.push_back(0.0);
        out.y.push_back(0.0);
    }

    std::vector<int> boundary;
    for (int old : boundaryOld) {
        boundary.push_back(oldToNew[static_cast<size_t>(old)]);
    }
    const int nc = out.circleCount;
    auto circleIndex = [&](int p) {
        const double u = std::atan2(out.y[p], out.x[p]) / tau + h;
        const long long c = std::llround(u * nArc);
        return static_cast<int>(((c % nc) + nc) % nc);
    };
    for (int64_t e = 0; e < z; ++e) {
        const int from = boundary[static_cast<size_t>(e)];
        const int to = boundary[static_cast<size_t>((e + 1) % z)];
        std::vector<int> polygon;
        std::vector<int> profilePart;
        for (int p = from;; p = (p + 1) % np) {
            profilePart.push_back(p);
            if (p == to && profilePart.size() > 1) {
                break;
            }
            if (profilePart.size() > static_cast<size_t>(np) + 1) {
                return false;
            }
        }
        if (nc == 0) {
            polygon = profilePart;
            polygon.push_back(np);
        } else if (!ring) {
            polygon = profilePart;
            const int ce = circleIndex(from);
            for (int j = nArc; j >= 0; --j) {
                polygon.push_back(np + (ce + j) % nc);
            }
        } else {
            const int ce1 = circleIndex(to);
            for (int j = 0; j <= nArc; ++j) {
                polygon.push_back(np + (ce1 + j) % nc);
            }
            polygon.insert(polygon.end(), profilePart.begin(), profilePart.end());
        }
        EarClip(out.x, out.y, polygon, out.triangles);
    }
    return true;
}

int HelicalLayers(double twist, double R, double t) {
    return std::max(1, static_cast<int>(std::ceil(std::fabs(twist) / ChordStep(R, t))));
}

double Twist(const GearData& gear) {
    if (!(gear.beta > 1e-9) || !(gear.r > 0.0)) {
        return 0.0;
    }
    return static_cast<double>(gear.hand) * std::tan(gear.beta) * gear.b / gear.r;
}

}  // namespace

StlSection FlattenProfile(const ToothProfile& profile) {
    StlSection s;
    for (size_t seg = 0; seg < profile.size(); ++seg) {
        const ProfileSegment& points = profile[seg];
        for (size_t i = (seg == 0 ? 0 : 1); i < points.size(); ++i) {
            s.x.push_back(points[i].x);
            s.y.push_back(points[i].y);
            s.keep.push_back(i == 0 || i + 1 == points.size() ? 1 : 0);
        }
    }
    const size_t n = s.x.size();
    if (n > 1 && std::fabs(s.x[n - 1] - s.x[0]) <= 1e-9 && std::fabs(s.y[n - 1] - s.y[0]) <= 1e-9) {
        s.x.pop_back();
        s.y.pop_back();
        s.keep.pop_back();
    }
    return s;
}

StlSection ReduceProfile(const StlSection& section, double t, std::vector<int>* oldToNew) {
    const int n = static_cast<int>(section.x.size());
    std::vector<char> stay(static_cast<size_t>(n), 0);
    // The closed outline: index n stands for point 0 again.
    auto X = [&](int i) { return section.x[static_cast<size_t>(i % n)]; };
    auto Y = [&](int i) { return section.y[static_cast<size_t>(i % n)]; };
    std::vector<int> anchors;
    for (int i = 0; i < n; ++i) {
        if (i == 0 || section.keep[static_cast<size_t>(i)] != 0) {
            stay[static_cast<size_t>(i)] = 1;
            anchors.push_back(i);
        }
    }
    std::vector<std::pair<int, int>> work;
    for (size_t k = 0; k < anchors.size(); ++k) {
        work.emplace_back(anchors[k], k + 1 < anchors.size() ? anchors[k + 1] : n);
    }
    while (!work.empty()) {
        const auto [i, j] = work.back();
        work.pop_back();
        if (j - i < 2) {
            continue;
        }
        double best = -1.0;
        int at = -1;
        for (int p = i + 1; p < j; ++p) {
            const double d = Distance(X(p), Y(p), X(i), Y(i), X(j), Y(j));
            if (d > best) {
                best = d;
                at = p;
            }
        }
        if (best > t) {
            stay[static_cast<size_t>(at)] = 1;
            work.emplace_back(i, at);
            work.emplace_back(at, j);
        }
    }
    StlSection out;
    std::vector<int> map(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        if (stay[static_cast<size_t>(i)] != 0) {
            map[static_cast<size_t>(i)] = static_cast<int>(out.x.size());
            out.x.push_back(section.x[static_cast<size_t>(i)]);
            out.y.push_back(section.y[static_cast<size_t>(i)]);
            out.keep.push_back(section.keep[static_cast<size_t>(i)]);
        }
    }
    if (oldToNew != nullptr) {
        *oldToNew = std::move(map);
    }
    return out;
}

void EarClip(const std::vector<double>& x, const std::vector<double>& y,
             const std::vector<int>& polygon, std::vector<StlIndexTriangle>& out) {
    const int n = static_cast<int>(polygon.size());
    if (n < 3) {
        return;
    }
    std::vector<int> next(static_cast<size_t>(n)), prev(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        next[static_cast<size_t>(i)] = (i + 1) % n;
        prev[static_cast<size_t>(i)] = (i + n - 1) % n;
    }
    auto P = [&](int v) { return polygon[static_cast<size_t>(v)]; };
    auto crossAt = [&](int v) {
        const int a = P(prev[static_cast<size_t>(v)]), b = P(v),
                  c = P(next[static_cast<size_t>(v)]);
        return Cross(x[a], y[a], x[b], y[b], x[c], y[c]);
    };
    auto isEar = [&](int v) {
        const int va = prev[static_cast<size_t>(v)], vc = next[static_cast<size_t>(v)];
        const int a = P(va), b = P(v), c = P(vc);
        if (!(Cross(x[a], y[a], x[b], y[b], x[c], y[c]) > 1e-14)) {
            return false;
        }
        for (int w = next[static_cast<size_t>(vc)]; w != va; w = next[static_cast<size_t>(w)]) {
            const int p = P(w);
            if (p == a || p == b || p == c) {
                continue;
            }
            if (Cross(x[a], y[a], x[b], y[b], x[p], y[p]) >= 0.0 &&
                Cross(x[b], y[b], x[c], y[c], x[p], y[p]) >= 0.0 &&
                Cross(x[c], y[c], x[a], y[a], x[p], y[p]) >= 0.0) {
                return false;
            }
        }
        return true;
    };
    int remaining = n;
    int cur = 0;
    int failures = 0;
    auto clip = [&](int v) {
        const int va = prev[static_cast<size_t>(v)], vc = next[static_cast<size_t>(v)];
        out.push_back({P(va), P(v), P(vc)});
        next[static_cast<size_t>(va)] = vc;
        prev[static_cast<size_t>(vc)] = va;
        --remaining;
        return vc;
    };
    while (remaining > 3) {
        if (isEar(cur)) {
            cur = clip(cur);
            failures = 0;
            continue;
        }
        cur = next[static_cast<size_t>(cur)];
        if (++failures > remaining) {
            // No clean ear left (rounding on a nearly straight run): take the most convex.
            int best = cur;
            double bestCross = crossAt(cur);
            for (int w = next[static_cast<size_t>(cur)]; w != cur;
                 w = next[static_cast<size_t>(w)]) {
                const double c = crossAt(w);
                if (c > bestCross) {
                    bestCross = c;
                    best = w;
                }
            }
            cur = clip(best);
            failures = 0;
        }
    }
    out.push_back({P(prev[static_cast<size_t>(cur)]), P(cur), P(next[static_cast<size_t>(cur)])});
}

void ExtrudeMesh(const std::vector<double>& px, const std::vector<double>& py,
                 const std::vector<StlIndexTriangle>& triangles,
                 const std::vector<std::vector<int>>& loops, double x, double y, double a,
                 double twist, double shift, double b, int L, StlTriangleList& out) {
    auto V = [&](int i, int l) {
        return LayerPoint(px[static_cast<size_t>(i)], py[static_cast<size_t>(i)], x, y, a, twist,
                          shift, b, l, L);
    };
    for (const StlIndexTriangle& t : triangles) {
        Emit(V(t.i, 0), V(t.k, 0), V(t.j, 0), out);
        Emit(V(t.i, L), V(t.j, L), V(t.k, L), out);
    }
    for (const std::vector<int>& loop : loops) {
        const size_t m = loop.size();
        for (size_t e = 0; e < m; ++e) {
            const int p = loop[e], q = loop[(e + 1) % m];
            for (int l = 0; l < L; ++l) {
                Emit(V(p, l), V(q, l), V(q, l + 1), out);
                Emit(V(p, l), V(q, l + 1), V(p, l + 1), out);
            }
        }
    }
}

void AddOrientedTriangle(Point A, Point B, Point C, double z, bool up, StlTriangleList& out) {
    const double c = Cross(A.x, A.y, B.x, B.y, C.x, C.y);
    if (c == 0.0) {
        return;
    }
    if ((c > 0.0) != up) {
        std::swap(B, C);
    }
    Emit({A.x, A.y, z}, {B.x, B.y, z}, {C.x, C.y, z}, out);
}

void ZipAnnulus(const std::vector<Point>& outer, const std::vector<Point>& inner, double cx,
                double cy, double z, bool up, StlTriangleList& out) {
    if (outer.empty()) {
        return;
    }
    // The loop from its point of smallest polar angle, angles unwrapped to increase, closed
    // by the start point at its angle + 2 pi.
    auto unwrap = [&](const std::vector<Point>& loop, std::vector<Point>& pts,
                      std::vector<double>& ang) {
        const size_t n = loop.size();
        size_t start = 0;
        double smallest = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < n; ++i) {
            const double u = std::atan2(loop[i].y - cy, loop[i].x - cx);
            if (u < smallest) {
                smallest = u;
                start = i;
            }
        }
        for (size_t k = 0; k < n; ++k) {
            const Point& p = loop[(start + k) % n];
            double u = std::atan2(p.y - cy, p.x - cx);
            while (!ang.empty() && u < ang.back()) {
                u += 2.0 * kPi;
            }
            pts.push_back(p);
            ang.push_back(u);
        }
        pts.push_back(pts.front());
        ang.push_back(ang.front() + 2.0 * kPi);
    };
    std::vector<Point> o, in;
    std::vector<double> ao, ai;
    unwrap(outer, o, ao);
    const size_t no = outer.size();
    if (inner.empty()) {
        for (size_t i = 0; i < no; ++i) {
            AddOrientedTriangle({cx, cy}, o[i], o[i + 1], z, up, out);
        }
        return;
    }
    unwrap(inner, in, ai);
    const size_t ni = inner.size();
    size_t i = 0, j = 0;
    while (i < no || j < ni) {
        bool outerStep = j == ni || (i < no && !(ai[j + 1] < ao[i + 1]));
        if (i < no && j < ni) {
            // The step the angles ask for may fold back where the inner loop runs almost
            // radially (a keyway's side seen from a far corner of the hub): both loops turn
            // counter-clockwise here, so a sound triangle turns that way too. Where only the
            // other step gives one, take it.
            const double outerTurn =
                Cross(o[i].x, o[i].y, o[i + 1].x, o[i + 1].y, in[j].x, in[j].y);
            const double innerTurn =
                Cross(in[j + 1].x, in[j + 1].y, in[j].x, in[j].y, o[i].x, o[i].y);
            if (outerStep && !(outerTurn > 0.0) && innerTurn > 0.0) {
                outerStep = false;
            } else if (!outerStep && !(innerTurn > 0.0) && outerTurn > 0.0) {
                outerStep = true;
            }
        }
        if (outerStep) {
            AddOrientedTriangle(o[i], o[i + 1], in[j], z, up, out);
            ++i;
        } else {
            AddOrientedTriangle(in[j], in[j + 1], o[i], z, up, out);
            ++j;
        }
    }
}

void CylinderWall(const std::vector<Point>& loop, double z0, double z1, bool forward,
                  StlTriangleList& out) {
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = loop[i];
        const Point& c = loop[(i + 1) % n];
        const Point& p = forward ? a : c;
        const Point& q = forward ? c : a;
        Emit({p.x, p.y, z0}, {q.x, q.y, z0}, {q.x, q.y, z1}, out);
        Emit({p.x, p.y, z0}, {q.x, q.y, z1}, {p.x, p.y, z1}, out);
    }
}

bool TessellateToothedBody(const GearData& gear, double x, double y, double a, double t,
                           StlTriangleList& out) {
    const bool ring = gear.isInternal != 0;
    const double rc = ring ? gear.rOuter : gear.bore / 2.0;
    // A bore reaching into the teeth, or a rim inside the ring's tooth spaces, would cut the
    // mesh through itself: no file rather than a broken one.
    if (!SolidCanBeClosed(gear)) {
        return false;
    }
    ToothRing body;
    if (!BuildToothRing(gear, rc, t, t, ring, body)) {
        return false;
    }
    std::vector<std::vector<int>> loops(1);
    for (int i = 0; i < body.profileCount; ++i) {
        loops[0].push_back(i);
    }
    if (body.circleCount > 0) {
        std::vector<int> circle;
        for (int j = 0; j < body.circleCount; ++j) {
            circle.push_back(body.profileCount + (ring ? j : body.circleCount - 1 - j));
        }
        loops.push_back(std::move(circle));
    }
    const double twist = Twist(gear);
    const int L = twist == 0.0 ? 1 : HelicalLayers(twist, std::max({gear.ra, gear.rf, rc}), t);
    ExtrudeMesh(body.x, body.y, body.triangles, loops, x, y, a, twist, 0.0, gear.b, L, out);
    return true;
}

bool TessellateRack(const GearData& rack, double x, double y, double t, StlTriangleList& out) {
    const StlSection flat = FlattenProfile(rack.segments);
    const double pt = rack.mt * kPi;
    const double hf = rack.hfStar * rack.mn;
    const double Hp = rack.rackHeight;
    const int64_t n = rack.z;
    if (!(pt > 0.0) || n < 1) {
        return false;
    }
    // Split the root line and the back at every pitch so that each tooth gets its own polygon.
    StlSection s;
    const size_t m = flat.x.size();
    for (size_t i = 0; i < m; ++i) {
        s.x.push_back(flat.x[i]);
        s.y.push_back(flat.y[i]);
        s.keep.push_back(flat.keep[i]);
        const size_t q = (i + 1) % m;
        const double x0 = flat.x[i], y0 = flat.y[i], x1 = flat.x[q], y1 = flat.y[q];
        const bool level = std::fabs(y1 - y0) < 1e-12;
        const bool onLine = std::fabs(y0 + hf) < 1e-9 || std::fabs(y0 + Hp) < 1e-9;
        if (!level || !onLine || x0 == x1) {
            continue;
        }
        const double lo = std::min(x0, x1), hi = std::max(x0, x1);
        std::vector<double> inside;
        for (int64_t k = 1; k < n; ++k) {
            const double xk = static_cast<double>(k) * pt;
            if (xk > lo + 1e-9 && xk < hi - 1e-9) {
                inside.push_back(xk);
            }
        }
        if (x1 < x0) {
            std::reverse(inside.begin(), inside.end());
        }
        for (double xk : inside) {
            s.x.push_back(xk);
            s.y.push_back(y0);
            s.keep.push_back(1);
        }
    }
    std::vector<int> rootOld(static_cast<size_t>(n) + 1, -1),
        backOld(static_cast<size_t>(n) + 1, -1);
    for (size_t i = 0; i < s.x.size(); ++i) {
        const double u = s.x[i] / pt;
        const long long k = std::llround(u);
        if (k < 0 || k > n || std::fabs(u - static_cast<double>(k)) >= 1e-7) {
            continue;
        }
        if (std::fabs(s.y[i] + hf) < 1e-9 && rootOld[static_cast<size_t>(k)] < 0) {
            rootOld[static_cast<size_t>(k)] = static_cast<int>(i);
            s.keep[i] = 1;
        } else if (std::fabs(s.y[i] + Hp) < 1e-9 && backOld[static_cast<size_t>(k)] < 0) {
            backOld[static_cast<size_t>(k)] = static_cast<int>(i);
            s.keep[i] = 1;
        }
    }
    for (int64_t k = 0; k <= n; ++k) {
        if (rootOld[static_cast<size_t>(k)] < 0 || backOld[static_cast<size_t>(k)] < 0) {
            return false;
        }
    }
    std::vector<int> map;
    const StlSection r = ReduceProfile(s, t, &map);
    const int np = static_cast<int>(r.x.size());
    std::vector<StlIndexTriangle> triangles;
    for (int64_t k = 0; k < n; ++k) {
        std::vector<int> polygon = {map[static_cast<size_t>(backOld[static_cast<size_t>(k)])],
                                    map[static_cast<size_t>(backOld[static_cast<size_t>(k + 1)])]};
        const int from = map[static_cast<size_t>(rootOld[static_cast<size_t>(k + 1)])];
        const int to = map[static_cast<size_t>(rootOld[static_cast<size_t>(k)])];
        for (int p = from;; p = (p + 1) % np) {
            polygon.push_back(p);
            if (p == to) {
                break;
            }
            if (polygon.size() > static_cast<size_t>(np) + 2) {
                return false;
            }
        }
        EarClip(r.x, r.y, polygon, triangles);
    }
    std::vector<std::vector<int>> loops(1);
    for (int i = 0; i < np; ++i) {
        loops[0].push_back(i);
    }
    ExtrudeMesh(r.x, r.y, triangles, loops, x, y, 0.0, 0.0, rack.helixShift, rack.b, 1, out);
    return true;
}

bool TessellateBoredGear(const GearData& gear, double x, double y, double a, double t,
                         StlTriangleList& out) {
    const bool hub = HasHub(gear);
    const bool left = hub && (gear.hubSide == HubSide::Left || gear.hubSide == HubSide::Both);
    const bool right = hub && (gear.hubSide == HubSide::Right || gear.hubSide == HubSide::Both);
    const double Lh = gear.hubLength;
    const double b = gear.b;
    const double zLow = left ? -Lh : 0.0;
    const double zHigh = right ? b + Lh : b;
    if (!SolidCanBeClosed(gear)) {
        return false;
    }
    double Rin = gear.bore / 2.0 + (HasKeyway(gear) ? gear.keyDepthHub : 0.0);
    if (hub) {
        Rin = std::max(Rin, gear.hubDiameter / 2.0);
    }
    // The tooth ring closes on a circle between the bore and the root; the end faces are
    // zipped between that circle and the bore, keyway or hub. Its chords must pass outside the
    // keyway corners and the hub: where the wall is too thin for that at the chord tolerance,
    // the circle runs midway across the wall and is divided finer.
    double rm = (Rin + gear.rf) / 2.0;
    double tc = t;
    const double reach = BoreReach(gear);
    const double nearest = NearestOutlineRadius(gear);
    if (!(rm - t > reach) || !(rm < nearest)) {
        rm = (reach + nearest) / 2.0;
        tc = std::min(t, (nearest - reach) / 4.0);
    }
    ToothRing body;
    if (!BuildToothRing(gear, rm, t, tc, false, body)) {
        return false;
    }
    const int np = body.profileCount;
    const int nc = body.circleCount;

    std::vector<Point> bore;
    if (gear.bore > 0.0) {
        const double c = std::cos(a), s = std::sin(a);
        for (const Point& p : BoreOutline(gear, t)) {
            bore.push_back({x + p.x * c - p.y * s, y + p.x * s + p.y * c});
        }
    }
    std::vector<Point> hubCircle;
    if (left || right) {
        const double R = gear.hubDiameter / 2.0;
        const int nh = std::max(16, static_cast<int>(std::ceil(2.0 * kPi / ChordStep(R, t))));
        for (int i = 0; i < nh; ++i) {
            const double u = 2.0 * kPi * i / nh;
            hubCircle.push_back({x + R * std::cos(u), y + R * std::sin(u)});
        }
    }

    const double twist = Twist(gear);
    const int L = twist == 0.0 ? 1 : HelicalLayers(twist, gear.ra, t);
    auto V = [&](int i, int l) {
        return LayerPoint(body.x[static_cast<size_t>(i)], body.y[static_cast<size_t>(i)], x, y, a,
                          twist, 0.0, b, l, L);
    };
    for (int l = 0; l < L; ++l) {
        for (int i = 0; i < np; ++i) {
            const int q = (i + 1) % np;
            Emit(V(i, l), V(q, l), V(q, l + 1), out);
            Emit(V(i, l), V(q, l + 1), V(i, l + 1), out);
        }
    }
    for (const StlIndexTriangle& tri : body.triangles) {
        Emit(V(tri.i, 0), V(tri.k, 0), V(tri.j, 0), out);
        Emit(V(tri.i, L), V(tri.j, L), V(tri.k, L), out);
    }
    auto circleAt = [&](int l) {
        std::vector<Point> c;
        for (int j = 0; j < nc; ++j) {
            const Vec3 p = V(np + j, l);
            c.push_back({p.x, p.y});
        }
        return c;
    };
    const std::vector<Point> none;
    const std::vector<Point>& boreOrNone = bore.empty() ? none : bore;
    ZipAnnulus(circleAt(0), left ? hubCircle : boreOrNone, x, y, 0.0, false, out);
    ZipAnnulus(circleAt(L), right ? hubCircle : boreOrNone, x, y, b, true, out);
    if (left) {
        CylinderWall(hubCircle, zLow, 0.0, true, out);
        ZipAnnulus(hubCircle, boreOrNone, x, y, zLow, false, out);
    }
    if (right) {
        CylinderWall(hubCircle, b, zHigh, true, out);
        ZipAnnulus(hubCircle, boreOrNone, x, y, zHigh, true, out);
    }
    if (!bore.empty()) {
        if (left) {
            CylinderWall(bore, zLow, 0.0, false, out);
        }
        CylinderWall(bore, 0.0, b, false, out);
        if (right) {
            CylinderWall(bore, b, zHigh, false, out);
        }
    }
    return true;
}

bool TessellateGear(const GearData& gear, double x, double y, double a, double tolerance,
                    StlTriangleList& out) {
    double t = tolerance;
    // A twisted wall is cut into layers whose quadrilaterals are not flat: the middle of their
    // diagonal strays up to about three times as far as a straight chord of the same steps.
    // A quarter of the tolerance for the outline and for the layers keeps the whole mesh of a
    // helical gear within the tolerance the user asked for.
    if (gear.beta > 1e-9) {
        t /= 4.0;
    }
    const GearData copy = Regenerate(gear, kStlDensity);
    if (copy.valid == 0) {
        return false;
    }
    if (copy.isRack != 0) {
        return TessellateRack(copy, x, y, t, out);
    }
    if (copy.isInternal == 0 && (HasKeyway(copy) || HasHub(copy))) {
        return TessellateBoredGear(copy, x, y, a, t, out);
    }
    return TessellateToothedBody(copy, x, y, a, t, out);
}
