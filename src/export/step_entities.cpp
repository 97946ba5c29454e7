// The entity list of a STEP file and the builders of points, edges, loops and faces.
#include "export/step_entities.h"

#include <charconv>

#include "export/exchange_text.h"
#include "export/spline_interpolation.h"

// AppendFixed writes six decimals. When it fails, list.finite is cleared and a 0 keeps the entity
// text complete, so callers must test finite before the file is written.
void PutReal(StepEntityList& list, double value) {
    if (!AppendFixed(list.body, value, 6)) {
        list.finite = false;
        list.body += '0';
    }
}

// The buffer holds '#' and the at most 20 characters of any int64_t. to_chars writes no
// terminator, so the text is appended up to result.ptr.
void PutRef(StepEntityList& list, int64_t number) {
    char buffer[24];
    buffer[0] = '#';
    const auto result = std::to_chars(buffer + 1, buffer + sizeof(buffer), number);
    list.body.append(buffer, result.ptr);
}

void PutText(StepEntityList& list, std::string_view text) {
    list.body.append(text);
}

// Numbers start at #1 and follow commit order. All builders share the one body buffer, so every
// referenced entity must be committed before its referrer's text begins; a builder called
// mid-composition would commit the half-written body.
int64_t CommitEntity(StepEntityList& list) {
    ++list.count;
    char buffer[24];
    buffer[0] = '#';
    auto result = std::to_chars(buffer + 1, buffer + sizeof(buffer), list.count);
    *result.ptr++ = '=';
    list.lines.append(buffer, result.ptr);
    list.lines += list.body;
    list.lines += ";\r\n";
    list.body.clear();
    return list.count;
}

// assign replaces whatever body was being composed, so this may only be called between entities.
int64_t AddEntity(StepEntityList& list, std::string_view body) {
    list.body.assign(body);
    return CommitEntity(list);
}

int64_t StepPoint(StepEntityList& list, double x, double y, double z) {
    PutText(list, "CARTESIAN_POINT('',(");
    PutReal(list, x);
    PutText(list, ",");
    PutReal(list, y);
    PutText(list, ",");
    PutReal(list, z);
    PutText(list, "))");
    return CommitEntity(list);
}

int64_t StepDirection(StepEntityList& list, double x, double y, double z) {
    PutText(list, "DIRECTION('',(");
    PutReal(list, x);
    PutText(list, ",");
    PutReal(list, y);
    PutText(list, ",");
    PutReal(list, z);
    PutText(list, "))");
    return CommitEntity(list);
}

// The z component is fixed at 0. x and y are written as given and are not normalised here.
int64_t StepPlaneDirection(StepEntityList& list, double x, double y) {
    PutText(list, "DIRECTION('',(");
    PutReal(list, x);
    PutText(list, ",");
    PutReal(list, y);
    PutText(list, ",0.))");
    return CommitEntity(list);
}

int64_t StepVector(StepEntityList& list, int64_t direction, double length) {
    PutText(list, "VECTOR('',");
    PutRef(list, direction);
    PutText(list, ",");
    PutReal(list, length);
    PutText(list, ")");
    return CommitEntity(list);
}

// The origin point is committed before the placement text starts, as the shared body buffer
// requires.
int64_t StepPlacement(StepEntityList& list, double x, double y, double z, int64_t axis,
                      int64_t refDirection) {
    const int64_t p = StepPoint(list, x, y, z);
    PutText(list, "AXIS2_PLACEMENT_3D('',");
    PutRef(list, p);
    PutText(list, ",");
    PutRef(list, axis);
    PutText(list, ",");
    PutRef(list, refDirection);
    PutText(list, ")");
    return CommitEntity(list);
}

int64_t StepVertex(StepEntityList& list, double x, double y, double z) {
    const int64_t p = StepPoint(list, x, y, z);
    PutText(list, "VERTEX_POINT('',");
    PutRef(list, p);
    PutText(list, ")");
    return CommitEntity(list);
}

int64_t StepLine(StepEntityList& list, int64_t point, int64_t vector) {
    PutText(list, "LINE('',");
    PutRef(list, point);
    PutText(list, ",");
    PutRef(list, vector);
    PutText(list, ")");
    return CommitEntity(list);
}

// same_sense is always .T., so the edge follows the curve's own direction. from and to must lie in
// that order along the curve, for example counter-clockwise on a circle.
int64_t StepEdgeCurve(StepEntityList& list, int64_t from, int64_t to, int64_t curve) {
    PutText(list, "EDGE_CURVE('',");
    PutRef(list, from);
    PutText(list, ",");
    PutRef(list, to);
    PutText(list, ",");
    PutRef(list, curve);
    PutText(list, ",.T.)");
    return CommitEntity(list);
}

// The two * leave the start and end vertices to be derived from the edge and its sense.
int64_t StepOrientedEdge(StepEntityList& list, int64_t edge, bool sense) {
    PutText(list, "ORIENTED_EDGE('',*,*,");
    PutRef(list, edge);
    PutText(list, sense ? ",.T.)" : ",.F.)");
    return CommitEntity(list);
}

// All oriented edges are committed first, and the loop then lists them in the given order. The
// caller's edges and senses must chain end to start for the loop to close.
int64_t StepLoop(StepEntityList& list, const std::vector<StepEdgeUse>& edges) {
    std::vector<int64_t> oriented;
    oriented.reserve(edges.size());
    for (const StepEdgeUse& use : edges) {
        oriented.push_back(StepOrientedEdge(list, use.edge, use.sense));
    }
    PutText(list, "EDGE_LOOP('',(");
    for (size_t i = 0; i < oriented.size(); ++i) {
        if (i > 0) {
            PutText(list, ",");
        }
        PutRef(list, oriented[i]);
    }
    PutText(list, "))");
    return CommitEntity(list);
}

int64_t StepLoopForward(StepEntityList& list, const std::vector<int64_t>& edges) {
    std::vector<StepEdgeUse> uses;
    uses.reserve(edges.size());
    for (int64_t edge : edges) {
        uses.push_back({edge, true});
    }
    return StepLoop(list, uses);
}

// The edges are walked from last to first, each with sense false: [e1, e2, e3] becomes (e3, F),
// (e2, F), (e1, F), the same chain traversed backwards.
int64_t StepLoopReversed(StepEntityList& list, const std::vector<int64_t>& edges) {
    std::vector<StepEdgeUse> uses;
    uses.reserve(edges.size());
    for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
        uses.push_back({*it, false});
    }
    return StepLoop(list, uses);
}

// Orientation is always .T. Only the keyword tells an outer bound from a hole, so the loop's own
// direction must already suit the face.
int64_t StepBound(StepEntityList& list, int64_t loop, bool outer) {
    PutText(list, outer ? "FACE_OUTER_BOUND(''," : "FACE_BOUND('',");
    PutRef(list, loop);
    PutText(list, ",.T.)");
    return CommitEntity(list);
}

// sense true keeps the surface normal as the face normal; false turns it round.
int64_t StepFace(StepEntityList& list, const std::vector<int64_t>& bounds, int64_t surface,
                 bool sense) {
    PutText(list, "ADVANCED_FACE('',(");
    for (size_t i = 0; i < bounds.size(); ++i) {
        if (i > 0) {
            PutText(list, ",");
        }
        PutRef(list, bounds[i]);
    }
    PutText(list, "),");
    PutRef(list, surface);
    PutText(list, sense ? ",.T.)" : ",.F.)");
    return CommitEntity(list);
}

// The knot texts are built first, then the control points are committed, then the curve. The point
// count must equal knots.size() − degree − 1, as SplineInterpolation gives with count + degree + 1
// knots for count points. The curve is written as not closed and not self-intersecting.
int64_t StepSplineCurve(StepEntityList& list, int degree, const std::vector<StepXyz>& points,
                        const std::vector<double>& knots) {
    const KnotTexts knotTexts = StepKnotTexts(knots);
    std::vector<int64_t> refs;
    refs.reserve(points.size());
    for (const StepXyz& p : points) {
        refs.push_back(StepPoint(list, p.x, p.y, p.z));
    }
    PutText(list, "B_SPLINE_CURVE_WITH_KNOTS('',");
    PutText(list, std::to_string(degree));
    PutText(list, ",(");
    for (size_t i = 0; i < refs.size(); ++i) {
        if (i > 0) {
            PutText(list, ",");
        }
        PutRef(list, refs[i]);
    }
    PutText(list, "),.UNSPECIFIED.,.F.,.F.,(");
    PutText(list, knotTexts.multiplicities);
    PutText(list, "),(");
    PutText(list, knotTexts.knots);
    PutText(list, "),.UNSPECIFIED.)");
    return CommitEntity(list);
}

// Both vertices are offset ±radius along the global x from the centre, and both half edges share
// one CIRCLE. With axis +z and refDirection +x, upperEdge passes through +y and lowerEdge through
// −y.
StepCircleRecord StepCircleEdges(StepEntityList& list, double cx, double cy, double z,
                                 double radius, int64_t axis, int64_t refDirection) {
    StepCircleRecord c;
    c.pointPlus = StepPoint(list, cx + radius, cy, z);
    PutText(list, "VERTEX_POINT('',");
    PutRef(list, c.pointPlus);
    PutText(list, ")");
    c.vertexPlus = CommitEntity(list);
    c.pointMinus = StepPoint(list, cx - radius, cy, z);
    PutText(list, "VERTEX_POINT('',");
    PutRef(list, c.pointMinus);
    PutText(list, ")");
    c.vertexMinus = CommitEntity(list);
    const int64_t placement = StepPlacement(list, cx, cy, z, axis, refDirection);
    PutText(list, "CIRCLE('',");
    PutRef(list, placement);
    PutText(list, ",");
    PutReal(list, radius);
    PutText(list, ")");
    const int64_t circle = CommitEntity(list);
    c.upperEdge = StepEdgeCurve(list, c.vertexPlus, c.vertexMinus, circle);
    c.lowerEdge = StepEdgeCurve(list, c.vertexMinus, c.vertexPlus, circle);
    return c;
}

// With sense false the loop is (lower, F), (upper, F): from +x through −y to −x, then through +y
// back to +x, clockwise about the axis.
int64_t StepTwoEdgeLoop(StepEntityList& list, const StepCircleRecord& circle, bool sense) {
    if (sense) {
        return StepLoop(list, {{circle.upperEdge, true}, {circle.lowerEdge, true}});
    }
    return StepLoop(list, {{circle.lowerEdge, false}, {circle.upperEdge, false}});
}

std::vector<int64_t> StepCylinderFaces(StepEntityList& list, const StepCircleRecord& a,
                                       const StepCircleRecord& b, double cx, double cy, double z0,
                                       double z1, double radius, int64_t axis,
                                       int64_t refDirection) {
    // The seams start at circle a's points and run along the axis by z1 − z0 to circle b's
    // vertices, so b must sit straight above a with the same centre and radius.
    const int64_t vec = StepVector(list, axis, z1 - z0);
    const int64_t sidePlus =
        StepEdgeCurve(list, a.vertexPlus, b.vertexPlus, StepLine(list, a.pointPlus, vec));
    const int64_t sideMinus =
        StepEdgeCurve(list, a.vertexMinus, b.vertexMinus, StepLine(list, a.pointMinus, vec));
    const int64_t placement = StepPlacement(list, cx, cy, z0, axis, refDirection);
    PutText(list, "CYLINDRICAL_SURFACE('',");
    PutRef(list, placement);
    PutText(list, ",");
    PutReal(list, radius);
    PutText(list, ")");
    const int64_t cylinder = CommitEntity(list);
    // Face one runs a's upper half forward, up the −x seam, b's upper half backwards and down the
    // +x seam; face two does the same on the lower halves. Sense true keeps the cylinder's outward
    // normal, so the material lies inside.
    const int64_t loop1 = StepLoop(
        list, {{a.upperEdge, true}, {sideMinus, true}, {b.upperEdge, false}, {sidePlus, false}});
    const int64_t face1 = StepFace(list, {StepBound(list, loop1, true)}, cylinder, true);
    const int64_t loop2 = StepLoop(
        list, {{a.lowerEdge, true}, {sidePlus, true}, {b.lowerEdge, false}, {sideMinus, false}});
    const int64_t face2 = StepFace(list, {StepBound(list, loop2, true)}, cylinder, true);
    return {face1, face2};
}
