// Side faces of the tooth body: extruded (spur gears, racks) or swept along the helix (helical
// gears and rings), every flank an interpolating B-spline through the points of the outline.
#include "export/step_tooth_body.h"

#include <algorithm>
#include <cmath>

#include "export/spline_interpolation.h"

namespace {

// Closer than this (mm) two outline points are one point of the solid.
constexpr double kMergeDistance = 1e-5;
// The helix is interpolated at sections at most this far apart in angle (rad).
constexpr double kSectionAngle = 0.1;

struct Placed {
    double x = 0.0;
    double y = 0.0;
};

// A point of the gear frame placed at (x, y) turned by the angle whose cosine and sine are given.
Placed Place(const Point& p, double x, double y, double c, double s) {
    return {x + p.x * c - p.y * s, y + p.x * s + p.y * c};
}

bool IsHelical(const GearData& gear) {
    return gear.beta > 1e-9 && gear.isRack == 0;
}

// Twist of the teeth over the face width, rad: the helix turns hand·tan(beta)/r per mm.
double TotalTwist(const GearData& gear) {
    return static_cast<double>(gear.hand) * std::tan(gear.beta) / gear.r * gear.b;
}

// Sections of the helix interpolation: one at least every kSectionAngle, four at least. A
// twist beyond any sensible size counts as a billion sections; the writer refuses it first.
int64_t SectionCount(double twist) {
    const double sections = std::ceil(std::fabs(twist) / kSectionAngle) + 1.0;
    if (!(sections < 1e9)) {
        return 1000000000;
    }
    return std::max<int64_t>(4, static_cast<int64_t>(sections));
}

// Chord-length parameters of the segment's points, from 0 to exactly 1.
std::vector<double> ChordParameters(const ProfileSegment& points) {
    const size_t m = points.size();
    std::vector<double> u(m, 0.0);
    for (size_t k = 1; k < m; ++k) {
        u[k] = u[k - 1] + std::hypot(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y);
    }
    const double total = u[m - 1];
    for (size_t k = 1; k < m; ++k) {
        u[k] = total > 0.0 ? u[k] / total : static_cast<double>(k) / static_cast<double>(m - 1);
    }
    u[m - 1] = 1.0;
    return u;
}

// The control points (gear frame) of the curve that passes through every point of the
// segment, and its interpolation.
struct ProfileCurve {
    SplineInterpolation spline;
    std::vector<Point> control;
};

ProfileCurve InterpolateSegment(const ProfileSegment& points) {
    ProfileCurve curve;
    curve.spline = InterpolateAt(ChordParameters(points));
    std::vector<double> xs(points.size());
    std::vector<double> ys(points.size());
    for (size_t k = 0; k < points.size(); ++k) {
        xs[k] = points[k].x;
        ys[k] = points[k].y;
    }
    SolveControlValues(curve.spline, xs);
    SolveControlValues(curve.spline, ys);
    curve.control.resize(points.size());
    for (size_t k = 0; k < points.size(); ++k) {
        curve.control[k] = {xs[k], ys[k]};
    }
    return curve;
}

// Face of segment s bounded by its bottom and top edges and the side edges at both ends.
void AddSideFace(StepEntityList& list, ToothBodyEdges& body, size_t s, int64_t surface) {
    const int64_t loop = StepLoop(list, {{body.bottomEdge[s], true},
                                         {body.sideEdge[s + 1], true},
                                         {body.topEdge[s], false},
                                         {body.sideEdge[s], false}});
    body.faces.push_back(StepFace(list, {StepBound(list, loop, true)}, surface, true));
}

void PrepareEdges(ToothBodyEdges& body, size_t n) {
    body.bottomVertex.assign(n + 1, 0);
    body.topVertex.assign(n + 1, 0);
    body.sideEdge.assign(n + 1, 0);
    body.bottomEdge.assign(n, 0);
    body.topEdge.assign(n, 0);
    body.faces.clear();
}

void CloseRing(ToothBodyEdges& body, size_t n) {
    body.bottomVertex[n] = body.bottomVertex[0];
    body.topVertex[n] = body.topVertex[0];
    body.sideEdge[n] = body.sideEdge[0];
}

// Spur gears and racks: the outline pulled straight (or, for a helical rack, slanted by its
// shift along the rack) from z = 0 to z = b.
void ExtrudedBody(StepEntityList& list, ToothBodyEdges& body, const GearData& gear,
                  const ToothProfile& profile, double x, double y, double a) {
    const size_t n = profile.size();
    const double b = gear.b;
    const double off = gear.helixShift;
    const double c = std::cos(a);
    const double s = std::sin(a);
    PrepareEdges(body, n);

    const int64_t dirZ = AddEntity(list, "DIRECTION('',(0.,0.,1.))");
    AddEntity(list, "DIRECTION('',(1.,0.,0.))");
    int64_t vec = 0;
    if (off == 0.0) {
        vec = StepVector(list, dirZ, b);
    } else {
        // The direction of the slant, not normalised: the reader scales it.
        PutText(list, "DIRECTION('',(");
        PutReal(list, off);
        PutText(list, ",0.,");
        PutReal(list, b);
        PutText(list, "))");
        vec = StepVector(list, CommitEntity(list), std::hypot(off, b));
    }

    for (size_t k = 0; k < n; ++k) {
        const Placed p = Place(profile[k].front(), x, y, c, s);
        const int64_t q = StepPoint(list, p.x, p.y, 0.0);
        PutText(list, "VERTEX_POINT('',");
        PutRef(list, q);
        PutText(list, ")");
        body.bottomVertex[k] = CommitEntity(list);
        body.topVertex[k] = StepVertex(list, p.x + off, p.y, b);
        body.sideEdge[k] =
            StepEdgeCurve(list, body.bottomVertex[k], body.topVertex[k], StepLine(list, q, vec));
    }
    CloseRing(body, n);

    for (size_t k = 0; k < n; ++k) {
        const ProfileSegment& segment = profile[k];
        int64_t bottom = 0;
        int64_t top = 0;
        int64_t surface = 0;
        if (segment.size() == 2) {
            const Placed p0 = Place(segment.front(), x, y, c, s);
            const Placed p1 = Place(segment.back(), x, y, c, s);
            const double length = std::hypot(p1.x - p0.x, p1.y - p0.y);
            const double dx = (p1.x - p0.x) / length;
            const double dy = (p1.y - p0.y) / length;
            const int64_t d = StepPlaneDirection(list, dx, dy);
            const int64_t bottomPoint = StepPoint(list, p0.x, p0.y, 0.0);
            bottom = StepLine(list, bottomPoint, StepVector(list, d, length));
            const int64_t topPoint = StepPoint(list, p0.x + off, p0.y, b);
            top = StepLine(list, topPoint, StepVector(list, d, length));
            // The face normal points out of the material: to the right of the outline, which
            // runs counter-clockwise around the material.
            double nx = dy * b;
            double ny = -dx * b;
            double nz = -dy * off;
            const double norm = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= norm;
            ny /= norm;
            nz /= norm;
            const int64_t origin = StepPoint(list, p0.x, p0.y, 0.0);
            const int64_t normal = StepDirection(list, nx, ny, nz);
            PutText(list, "AXIS2_PLACEMENT_3D('',");
            PutRef(list, origin);
            PutText(list, ",");
            PutRef(list, normal);
            PutText(list, ",");
            PutRef(list, d);
            PutText(list, ")");
            const int64_t placement = CommitEntity(list);
            PutText(list, "PLANE('',");
            PutRef(list, placement);
            PutText(list, ")");
            surface = CommitEntity(list);
        } else {
            const ProfileCurve curve = InterpolateSegment(segment);
            std::vector<StepXyz> lower(curve.control.size());
            std::vector<StepXyz> upper(curve.control.size());
            for (size_t i = 0; i < curve.control.size(); ++i) {
                const Placed q = Place(curve.control[i], x, y, c, s);
                lower[i] = {q.x, q.y, 0.0};
                upper[i] = {q.x + off, q.y, b};
            }
            bottom = StepSplineCurve(list, curve.spline.degree, lower, curve.spline.knots);
            top = StepSplineCurve(list, curve.spline.degree, upper, curve.spline.knots);
            PutText(list, "SURFACE_OF_LINEAR_EXTRUSION('',");
            PutRef(list, bottom);
            PutText(list, ",");
            PutRef(list, vec);
            PutText(list, ")");
            surface = CommitEntity(list);
        }
        body.bottomEdge[k] =
            StepEdgeCurve(list, body.bottomVertex[k], body.bottomVertex[k + 1], bottom);
        body.topEdge[k] = StepEdgeCurve(list, body.topVertex[k], body.topVertex[k + 1], top);
        AddSideFace(list, body, k, surface);
    }
}

// How the sections of the helix turn: the helix of any outline point (px, py) has the control
// points (x + px·cosine[l] − py·sine[l], y + px·sine[l] + py·cosine[l], height[l]), the
// interpolation of the point turned by θj = a + twist·tj and lifted to b·tj at each section j.
struct HelixSections {
    SplineInterpolation spline;
    std::vector<double> cosine;
    std::vector<double> sine;
    std::vector<double> height;
};

HelixSections InterpolateHelix(double a, double twist, double b) {
    const int64_t o = SectionCount(twist);
    std::vector<double> t(static_cast<size_t>(o));
    for (int64_t j = 0; j < o; ++j) {
        t[static_cast<size_t>(j)] = static_cast<double>(j) / static_cast<double>(o - 1);
    }
    HelixSections h;
    h.spline = InterpolateAt(t);
    h.cosine.resize(t.size());
    h.sine.resize(t.size());
    h.height.resize(t.size());
    for (size_t j = 0; j < t.size(); ++j) {
        const double theta = a + twist * t[j];
        h.cosine[j] = std::cos(theta);
        h.sine[j] = std::sin(theta);
        h.height[j] = b * t[j];
    }
    // Interpolation is linear in the data: solving for cos θj, sin θj and the heights once
    // gives the control points of every helix.
    SolveControlValues(h.spline, h.cosine);
    SolveControlValues(h.spline, h.sine);
    SolveControlValues(h.spline, h.height);
    return h;
}

StepXyz HelixControl(const HelixSections& h, size_t l, const Point& p, double x, double y) {
    return {x + p.x * h.cosine[l] - p.y * h.sine[l], y + p.x * h.sine[l] + p.y * h.cosine[l],
            h.height[l]};
}

// Helical gears and rings: every outline point runs along its helix from z = 0 to z = b.
void HelicalBody(StepEntityList& list, ToothBodyEdges& body, const GearData& gear,
                 const ToothProfile& profile, double x, double y, double a) {
    const size_t n = profile.size();
    const double b = gear.b;
    const double twist = TotalTwist(gear);
    const HelixSections helix = InterpolateHelix(a, twist, b);
    const size_t o = helix.cosine.size();
    const KnotTexts vKnots = StepKnotTexts(helix.spline.knots);
    const double c0 = std::cos(a);
    const double s0 = std::sin(a);
    const double c1 = std::cos(a + twist);
    const double s1 = std::sin(a + twist);
    PrepareEdges(body, n);

    AddEntity(list, "DIRECTION('',(0.,0.,1.))");
    AddEntity(list, "DIRECTION('',(1.,0.,0.))");

    std::vector<StepXyz> controls(o);
    for (size_t k = 0; k < n; ++k) {
        const Point& p = profile[k].front();
        const Placed lower = Place(p, x, y, c0, s0);
        const Placed upper = Place(p, x, y, c1, s1);
        body.bottomVertex[k] = StepVertex(list, lower.x, lower.y, 0.0);
        body.topVertex[k] = StepVertex(list, upper.x, upper.y, b);
        for (size_t l = 0; l < o; ++l) {
            controls[l] = HelixControl(helix, l, p, x, y);
        }
        const int64_t curve =
            StepSplineCurve(list, helix.spline.degree, controls, helix.spline.knots);
        body.sideEdge[k] = StepEdgeCurve(list, body.bottomVertex[k], body.topVertex[k], curve);
    }
    CloseRing(body, n);

    std::vector<int64_t> refs;
    std::vector<StepXyz> bottomControls;
    std::vector<StepXyz> topControls;
    for (size_t k = 0; k < n; ++k) {
        const ProfileCurve curve = InterpolateSegment(profile[k]);
        const size_t m = curve.control.size();
        refs.resize(m * o);
        bottomControls.resize(m);
        topControls.resize(m);
        for (size_t i = 0; i < m; ++i) {
            for (size_t l = 0; l < o; ++l) {
                const StepXyz q = HelixControl(helix, l, curve.control[i], x, y);
                refs[i * o + l] = StepPoint(list, q.x, q.y, q.z);
                if (l == 0) {
                    bottomControls[i] = {q.x, q.y, 0.0};
                }
                if (l + 1 == o) {
                    topControls[i] = {q.x, q.y, b};
                }
            }
        }
        const KnotTexts uKnots = StepKnotTexts(curve.spline.knots);
        PutText(list, "B_SPLINE_SURFACE_WITH_KNOTS('',");
        PutText(list, std::to_string(curve.spline.degree));
        PutText(list, ",");
        PutText(list, std::to_string(helix.spline.degree));
        PutText(list, ",(");
        for (size_t i = 0; i < m; ++i) {
            PutText(list, i > 0 ? ",(" : "(");
            for (size_t l = 0; l < o; ++l) {
                if (l > 0) {
                    PutText(list, ",");
                }
                PutRef(list, refs[i * o + l]);
            }
            PutText(list, ")");
        }
        PutText(list, "),.UNSPECIFIED.,.F.,.F.,.F.,(");
        PutText(list, uKnots.multiplicities);
        PutText(list, "),(");
        PutText(list, vKnots.multiplicities);
        PutText(list, "),(");
        PutText(list, uKnots.knots);
        PutText(list, "),(");
        PutText(list, vKnots.knots);
        PutText(list, "),.UNSPECIFIED.)");
        const int64_t surface = CommitEntity(list);
        const int64_t bottom =
            StepSplineCurve(list, curve.spline.degree, bottomControls, curve.spline.knots);
        const int64_t top =
            StepSplineCurve(list, curve.spline.degree, topControls, curve.spline.knots);
        body.bottomEdge[k] =
            StepEdgeCurve(list, body.bottomVertex[k], body.bottomVertex[k + 1], bottom);
        body.topEdge[k] = StepEdgeCurve(list, body.topVertex[k], body.topVertex[k + 1], top);
        AddSideFace(list, body, k, surface);
    }
}

}  // namespace

ToothProfile SolidProfile(const ToothProfile& segments) {
    ToothProfile out;
    out.reserve(segments.size());
    auto close = [](const Point& p, const Point& q) {
        return std::hypot(p.x - q.x, p.y - q.y) < kMergeDistance;
    };
    for (const ProfileSegment& segment : segments) {
        if (segment.size() < 2) {
            continue;
        }
        ProfileSegment kept;
        kept.reserve(segment.size());
        // The first point is where the previous segment ended: keep it exactly.
        kept.push_back(out.empty() ? segment.front() : out.back().back());
        for (size_t i = 1; i < segment.size(); ++i) {
            if (!close(segment[i], kept.back())) {
                kept.push_back(segment[i]);
            } else if (i + 1 == segment.size() && kept.size() > 1) {
                // The end point is shared with the next segment: it stays, its neighbour goes.
                kept.back() = segment[i];
            }
        }
        if (kept.size() >= 2) {
            out.push_back(std::move(kept));
        } else if (!out.empty()) {
            // A segment that shrank to a point: the previous one ends where this one ended.
            out.back().back() = segment.back();
        }
    }
    // The outline closes where it began.
    if (!out.empty()) {
        out.front().front() = out.back().back();
    }
    return out;
}

ToothBodyEdges StepToothBody(StepEntityList& list, const GearData& gear,
                             const ToothProfile& profile, double x, double y, double a) {
    ToothBodyEdges body;
    if (IsHelical(gear)) {
        HelicalBody(list, body, gear, profile, x, y, a);
    } else {
        ExtrudedBody(list, body, gear, profile, x, y, a);
    }
    return body;
}

int64_t StepToothBodyPoints(const GearData& gear) {
    int64_t points = 0;
    for (const ProfileSegment& segment : gear.segments) {
        points += static_cast<int64_t>(segment.size());
    }
    if (!IsHelical(gear)) {
        return 2 * points;
    }
    return points * (SectionCount(TotalTwist(gear)) + 2);
}
