// End faces, bore, keyway, hubs and rim of a gear solid, and the closed shell.
#include "export/step_end_faces.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "export/exchange_text.h"
#include "hub/keyway.h"
#include "texts/text_table.h"

namespace {

// The bore loop at one height: two half circles, or with a keyway the long arc and the three
// sides of the keyway notch.
struct BoreLoopRecord {
    // There are four corners with a keyway and two without. point, vertex, X and Y hold one entry
    // per corner in the same order, and isArc[i] tells whether edge i lies on the bore circle or
    // is a straight keyway side.
    int count = 0;
    std::vector<int64_t> point;
    std::vector<int64_t> vertex;
    std::vector<int64_t> edge;  // from vertex i to vertex (i + 1) mod count
    std::vector<bool> isArc;
    // These are the corner coordinates after the turn by the gear angle. They are kept so the
    // straight walls can be measured without reading the entities back.
    std::vector<double> X;
    std::vector<double> Y;
};

// The CIRCLE (radius bore/2, at height z) is committed before any corner text begins, because all
// builders share one body buffer. The corner points and vertices follow, then the edges.
BoreLoopRecord WriteBoreLoop(StepEntityList& list, const GearData& gear, double x, double y,
                             double a, double z, int64_t axis, int64_t refDirection) {
    const double R = gear.bore / 2.0;
    const double w = gear.keyWidth / 2.0;
    const int64_t placement = StepPlacement(list, x, y, z, axis, refDirection);
    PutText(list, "CIRCLE('',");
    PutRef(list, placement);
    PutText(list, ",");
    PutReal(list, R);
    PutText(list, ")");
    const int64_t circle = CommitEntity(list);

    // The keyway lies on +x of the gear frame, under tooth 0, as in the drawing.
    std::vector<Point> corners;
    BoreLoopRecord loop;
    if (HasKeyway(gear)) {
        // E is where the keyway sides cut the bore circle, and t is the bottom of the notch. For
        // bore 20 and key width 4, R = 10 and w = 2, so E = √96 ≈ 9.798; a hub depth of 2.3 gives
        // t = 12.3. A key width above the bore makes E NaN, which PutReal turns into list.finite =
        // false.
        const double E = std::sqrt(R * R - w * w);
        const double t = R + gear.keyDepthHub;
        // The corners run counter-clockwise around the hole: the arc from (E, w) to (E, −w), out
        // along the notch side, across its bottom at x = t and back to the circle.
        corners = {{E, w}, {E, -w}, {t, -w}, {t, w}};
        loop.isArc = {true, false, false, false};
    } else {
        // Without a keyway the circle is split at ±R into two half arcs, each running
        // counter-clockwise.
        corners = {{R, 0.0}, {-R, 0.0}};
        loop.isArc = {true, true};
    }
    loop.count = static_cast<int>(corners.size());
    // The corners are turned by a about (x, y) so the keyway follows the gear's placement. The
    // circle is centred on (x, y), so the turn does not move it.
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (const Point& p : corners) {
        const double X = x + p.x * c - p.y * s;
        const double Y = y + p.x * s + p.y * c;
        loop.X.push_back(X);
        loop.Y.push_back(Y);
        loop.point.push_back(StepPoint(list, X, Y, z));
        PutText(list, "VERTEX_POINT('',");
        PutRef(list, loop.point.back());
        PutText(list, ")");
        loop.vertex.push_back(CommitEntity(list));
    }
    for (int i = 0; i < loop.count; ++i) {
        const int j = (i + 1) % loop.count;
        if (loop.isArc[static_cast<size_t>(i)]) {
            // Counter-clockwise: the first arc of a keyway runs the long way round.
            loop.edge.push_back(StepEdgeCurve(list, loop.vertex[static_cast<size_t>(i)],
                                              loop.vertex[static_cast<size_t>(j)], circle));
            continue;
        }
        // A straight side gets a LINE through its start point with a unit direction and a vector
        // whose magnitude is the side length.
        const double dx = loop.X[static_cast<size_t>(j)] - loop.X[static_cast<size_t>(i)];
        const double dy = loop.Y[static_cast<size_t>(j)] - loop.Y[static_cast<size_t>(i)];
        const double length = std::hypot(dx, dy);
        const int64_t direction = StepPlaneDirection(list, dx / length, dy / length);
        const int64_t vector = StepVector(list, direction, length);
        const int64_t line = StepLine(list, loop.point[static_cast<size_t>(i)], vector);
        loop.edge.push_back(StepEdgeCurve(list, loop.vertex[static_cast<size_t>(i)],
                                          loop.vertex[static_cast<size_t>(j)], line));
    }
    return loop;
}

// This is a plane through (x, y, z) with normal dirZ. Which side is outward is set by the sense of
// the face that uses it.
int64_t PlaneAt(StepEntityList& list, double x, double y, double z, int64_t dirZ, int64_t dirX) {
    const int64_t placement = StepPlacement(list, x, y, z, dirZ, dirX);
    PutText(list, "PLANE('',");
    PutRef(list, placement);
    PutText(list, ")");
    return CommitEntity(list);
}

// The cylinder's own normal points away from the axis, so each face picks its material side with
// its sense.
int64_t CylinderAt(StepEntityList& list, double x, double y, double z, double radius, int64_t dirZ,
                   int64_t dirX) {
    const int64_t placement = StepPlacement(list, x, y, z, dirZ, dirX);
    PutText(list, "CYLINDRICAL_SURFACE('',");
    PutRef(list, placement);
    PutText(list, ",");
    PutReal(list, radius);
    PutText(list, ")");
    return CommitEntity(list);
}

// The faces, in the order given, go into one CLOSED_SHELL, and a MANIFOLD_SOLID_BREP named by
// StepString(name) is put on it. The solid is committed last and its number returned.
int64_t Solid(StepEntityList& list, const std::vector<int64_t>& faces, const std::string& name) {
    PutText(list, "CLOSED_SHELL('',(");
    for (size_t i = 0; i < faces.size(); ++i) {
        if (i > 0) {
            PutText(list, ",");
        }
        PutRef(list, faces[i]);
    }
    PutText(list, "))");
    const int64_t shell = CommitEntity(list);
    PutText(list, "MANIFOLD_SOLID_BREP('");
    PutText(list, StepString(name));
    PutText(list, "',");
    PutRef(list, shell);
    PutText(list, ")");
    return CommitEntity(list);
}

// Racks take a fixed text. Rings and external gears take their prefix followed by the tooth count
// z, so z = 24 appends "24".
std::string SolidName(const GearData& gear, const TextTable& texts) {
    if (gear.isRack != 0) {
        return texts(TextId::kStepSolidRack);
    }
    const TextId prefix = gear.isInternal != 0 ? TextId::kStepSolidRing : TextId::kStepSolidGear;
    return texts(prefix) + std::to_string(gear.z);
}

// External gears with a keyway or a hub: the bore runs through gear and hubs, the hubs are
// cylinders on the end faces.
int64_t WriteBoreHubEnds(StepEntityList& list, const GearData& gear, double x, double y, double a,
                         ToothBodyEdges& body, const TextTable& texts) {
    const double b = gear.b;
    const bool hub = HasHub(gear);
    // A hub side counts only when HasHub holds, so hubSide alone adds no hub.
    const bool left = hub && (gear.hubSide == HubSide::Left || gear.hubSide == HubSide::Both);
    const bool right = hub && (gear.hubSide == HubSide::Right || gear.hubSide == HubSide::Both);
    // The bore runs from zLow to zHigh, through any hub. With b = 20, hub length 10 and hubs on
    // both sides, zLow = −10 and zHigh = 30, so the bore walls are 40 long.
    const double zLow = left ? -gear.hubLength : 0.0;
    const double zHigh = right ? b + gear.hubLength : b;
    const double rh = gear.hubDiameter / 2.0;
    const double R = gear.bore / 2.0;
    // A hub may come without a bore. Then no bore loops or walls are written, and neither the end
    // faces nor the hub ends get a hole.
    const bool bore = gear.bore > 0.0;

    // Each call commits its own axis directions, and every builder below refers to these numbers.
    const int64_t dirZ = AddEntity(list, "DIRECTION('',(0.,0.,1.))");
    const int64_t dirX = AddEntity(list, "DIRECTION('',(1.,0.,0.))");

    BoreLoopRecord low;
    BoreLoopRecord high;
    // Each height gets its own circle and vertices. Corner i of low sits straight below corner i
    // of high, and the vertical edge up[i] joins them.
    if (bore) {
        low = WriteBoreLoop(list, gear, x, y, a, zLow, dirZ, dirX);
        high = WriteBoreLoop(list, gear, x, y, a, zHigh, dirZ, dirX);
        const int64_t vec = StepVector(list, dirZ, zHigh - zLow);
        std::vector<int64_t> up;
        for (int i = 0; i < low.count; ++i) {
            const int64_t line = StepLine(list, low.point[static_cast<size_t>(i)], vec);
            up.push_back(StepEdgeCurve(list, low.vertex[static_cast<size_t>(i)],
                                       high.vertex[static_cast<size_t>(i)], line));
        }
        for (int i = 0; i < low.count; ++i) {
            const size_t si = static_cast<size_t>(i);
            const size_t sj = static_cast<size_t>((i + 1) % low.count);
            // Wall i runs low edge i backwards, up at corner i, high edge i forwards and down at
            // corner i + 1, closing around the wall.
            const int64_t loop = StepLoop(
                list,
                {{low.edge[si], false}, {up[si], true}, {high.edge[si], true}, {up[sj], false}});
            int64_t surface = 0;
            bool sense = true;
            if (low.isArc[si]) {
                // The bore wall faces the axis: against the cylinder's own normal.
                surface = CylinderAt(list, x, y, zLow, R, dirZ, dirX);
                sense = false;
            } else {
                // A keyway side lies in a plane whose normal (−dy, dx)/length is to the left of
                // the edge direction. Because the corners run counter-clockwise around the hole,
                // that normal points into the hole and out of the material; for the notch bottom
                // from (t, −w) to (t, w) it is (−1, 0).
                const double dx = low.X[sj] - low.X[si];
                const double dy = low.Y[sj] - low.Y[si];
                const double length = std::hypot(dx, dy);
                const int64_t normal = StepPlaneDirection(list, -dy / length, dx / length);
                const int64_t along = StepPlaneDirection(list, dx / length, dy / length);
                PutText(list, "AXIS2_PLACEMENT_3D('',");
                PutRef(list, low.point[si]);
                PutText(list, ",");
                PutRef(list, normal);
                PutText(list, ",");
                PutRef(list, along);
                PutText(list, ")");
                const int64_t placement = CommitEntity(list);
                PutText(list, "PLANE('',");
                PutRef(list, placement);
                PutText(list, ")");
                surface = CommitEntity(list);
            }
            body.faces.push_back(StepFace(list, {StepBound(list, loop, true)}, surface, sense));
        }
    }

    // hubLow0 sits at the left hub's far end zLow and hubLow1 where it meets the gear at 0;
    // hubHigh0 sits at b and hubHigh1 at zHigh. Each hub becomes two half-cylinder faces with
    // material inside.
    StepCircleRecord hubLow0;
    StepCircleRecord hubLow1;
    StepCircleRecord hubHigh0;
    StepCircleRecord hubHigh1;
    if (left) {
        hubLow0 = StepCircleEdges(list, x, y, zLow, rh, dirZ, dirX);
        hubLow1 = StepCircleEdges(list, x, y, 0.0, rh, dirZ, dirX);
        for (int64_t face :
             StepCylinderFaces(list, hubLow0, hubLow1, x, y, zLow, 0.0, rh, dirZ, dirX)) {
            body.faces.push_back(face);
        }
    }
    if (right) {
        hubHigh0 = StepCircleEdges(list, x, y, b, rh, dirZ, dirX);
        hubHigh1 = StepCircleEdges(list, x, y, zHigh, rh, dirZ, dirX);
        for (int64_t face :
             StepCylinderFaces(list, hubHigh0, hubHigh1, x, y, b, zHigh, rh, dirZ, dirX)) {
            body.faces.push_back(face);
        }
    }

    // The bottom face points down (sense false), so its teeth loop runs the bottom edges in
    // reverse, while the top face runs them forward.
    const int64_t bottomOuter = StepBound(list, StepLoopReversed(list, body.bottomEdge), true);
    const int64_t topOuter = StepBound(list, StepLoopForward(list, body.topEdge), true);
    std::vector<int64_t> bottomBounds{bottomOuter};
    // Where a hub sits on an end face, the hole in that face is the hub circle, not the bore; the
    // bore goes on inside the hub and is cut from the hub end face instead. Without a left hub,
    // zLow is 0, so the low bore loop lies in the bottom face.
    if (left) {
        bottomBounds.push_back(StepBound(list, StepTwoEdgeLoop(list, hubLow1, true), false));
    } else if (bore) {
        bottomBounds.push_back(StepBound(list, StepLoopForward(list, low.edge), false));
    }
    std::vector<int64_t> topBounds{topOuter};
    if (right) {
        topBounds.push_back(StepBound(list, StepTwoEdgeLoop(list, hubHigh0, false), false));
    } else if (bore) {
        topBounds.push_back(StepBound(list, StepLoopReversed(list, high.edge), false));
    }
    body.faces.push_back(StepFace(list, bottomBounds, PlaneAt(list, x, y, 0.0, dirZ, dirX), false));
    body.faces.push_back(StepFace(list, topBounds, PlaneAt(list, x, y, b, dirZ, dirX), true));

    // Each hub end face takes the hub circle as outer bound. It runs clockwise seen from +z at the
    // lower end, which faces down, and counter-clockwise at the upper end; the bore loop is its
    // hole when there is a bore.
    if (left) {
        std::vector<int64_t> bounds{StepBound(list, StepTwoEdgeLoop(list, hubLow0, false), true)};
        if (bore) {
            bounds.push_back(StepBound(list, StepLoopForward(list, low.edge), false));
        }
        body.faces.push_back(StepFace(list, bounds, PlaneAt(list, x, y, zLow, dirZ, dirX), false));
    }
    if (right) {
        std::vector<int64_t> bounds{StepBound(list, StepTwoEdgeLoop(list, hubHigh1, true), true)};
        if (bore) {
            bounds.push_back(StepBound(list, StepLoopReversed(list, high.edge), false));
        }
        body.faces.push_back(StepFace(list, bounds, PlaneAt(list, x, y, zHigh, dirZ, dirX), true));
    }
    // The shell takes the tooth side faces already in body.faces, then the bore walls, hub
    // cylinders and end faces in the order they were pushed.
    return Solid(list, body.faces, SolidName(gear, texts));
}

// Racks, ring gears, and external gears with a plain bore or none.
int64_t WritePlainEnds(StepEntityList& list, const GearData& gear, double x, double y,
                       ToothBodyEdges& body, const TextTable& texts) {
    const double b = gear.b;
    const bool ring = gear.isInternal != 0;
    const int64_t dirZ = AddEntity(list, "DIRECTION('',(0.,0.,1.))");
    const int64_t dirX = AddEntity(list, "DIRECTION('',(1.,0.,0.))");
    // The single circle is the rim for a ring (rOuter) and the bore for any other body. If rc is
    // zero or less, no circle is written and the teeth alone bound the end faces. The circle is
    // centred on (x, y) and takes no angle.
    const double rc = ring ? gear.rOuter : gear.bore / 2.0;

    int64_t bottomCircle = 0;
    int64_t topCircle = 0;
    if (rc > 0.0) {
        const int64_t vec = StepVector(list, dirZ, b);
        // A0 and A1 sit at ±rc on the bottom plane, with B0 and B1 above them at b. E0 and E2 run
        // counter-clockwise from +x to −x, E1 and E3 back again, and E4 and E5 are the vertical
        // seams at +x and −x.
        const int64_t A0 = StepVertex(list, x + rc, y, 0.0);
        const int64_t A1 = StepVertex(list, x - rc, y, 0.0);
        const int64_t B0 = StepVertex(list, x + rc, y, b);
        const int64_t B1 = StepVertex(list, x - rc, y, b);
        auto circleAt = [&](double z) {
            const int64_t placement = StepPlacement(list, x, y, z, dirZ, dirX);
            PutText(list, "CIRCLE('',");
            PutRef(list, placement);
            PutText(list, ",");
            PutReal(list, rc);
            PutText(list, ")");
            return CommitEntity(list);
        };
        const int64_t C0 = circleAt(0.0);
        const int64_t C1 = circleAt(b);
        const int64_t E0 = StepEdgeCurve(list, A0, A1, C0);
        const int64_t E1 = StepEdgeCurve(list, A1, A0, C0);
        const int64_t E2 = StepEdgeCurve(list, B0, B1, C1);
        const int64_t E3 = StepEdgeCurve(list, B1, B0, C1);
        const int64_t E4 =
            StepEdgeCurve(list, A0, B0, StepLine(list, StepPoint(list, x + rc, y, 0.0), vec));
        const int64_t E5 =
            StepEdgeCurve(list, A1, B1, StepLine(list, StepPoint(list, x - rc, y, 0.0), vec));
        const int64_t S = CylinderAt(list, x, y, 0.0, rc, dirZ, dirX);
        if (ring) {
            // The rim: material inside the cylinder.
            const int64_t loop1 =
                StepLoop(list, {{E0, true}, {E5, true}, {E2, false}, {E4, false}});
            body.faces.push_back(StepFace(list, {StepBound(list, loop1, true)}, S, true));
            const int64_t loop2 =
                StepLoop(list, {{E1, true}, {E4, true}, {E3, false}, {E5, false}});
            body.faces.push_back(StepFace(list, {StepBound(list, loop2, true)}, S, true));
            // The rim keeps the cylinder's outward normal. Its bottom circle runs clockwise seen
            // from +z, since the bottom face points down; both circles are outer bounds, with the
            // teeth as holes.
            bottomCircle = StepBound(list, StepLoop(list, {{E1, false}, {E0, false}}), true);
            topCircle = StepBound(list, StepLoop(list, {{E2, true}, {E3, true}}), true);
        } else {
            // The bore: material outside the cylinder.
            const int64_t loop1 =
                StepLoop(list, {{E0, false}, {E4, true}, {E2, true}, {E5, false}});
            body.faces.push_back(StepFace(list, {StepBound(list, loop1, true)}, S, false));
            const int64_t loop2 =
                StepLoop(list, {{E1, false}, {E5, true}, {E3, true}, {E4, false}});
            body.faces.push_back(StepFace(list, {StepBound(list, loop2, true)}, S, false));
            // For the bore the cylinder normal is reversed, and the circles become holes. They run
            // counter-clockwise seen from +z at the bottom and clockwise at the top, the reverse
            // of the rim's order.
            bottomCircle = StepBound(list, StepLoop(list, {{E0, true}, {E1, true}}), false);
            topCircle = StepBound(list, StepLoop(list, {{E3, false}, {E2, false}}), false);
        }
    }

    // The teeth bound a ring's end faces from inside, every other body's from outside.
    const int64_t bottomTeeth = StepBound(list, StepLoopReversed(list, body.bottomEdge), !ring);
    const int64_t topTeeth = StepBound(list, StepLoopForward(list, body.topEdge), !ring);
    std::vector<int64_t> bottomBounds{bottomTeeth};
    std::vector<int64_t> topBounds{topTeeth};
    if (rc > 0.0) {
        bottomBounds.push_back(bottomCircle);
        topBounds.push_back(topCircle);
    }
    body.faces.push_back(StepFace(list, bottomBounds, PlaneAt(list, x, y, 0.0, dirZ, dirX), false));
    body.faces.push_back(StepFace(list, topBounds, PlaneAt(list, x, y, b, dirZ, dirX), true));
    return Solid(list, body.faces, SolidName(gear, texts));
}

}  // namespace

int64_t StepCloseSolid(StepEntityList& list, const GearData& gear, double x, double y, double a,
                       ToothBodyEdges& body, const TextTable& texts) {
    // Only external, non-rack gears with a keyway or hub take the bore-and-hub path. Rings and
    // racks always go through WritePlainEnds, which reads neither keyway nor hub settings.
    if (gear.isInternal == 0 && gear.isRack == 0 && (HasKeyway(gear) || HasHub(gear))) {
        return WriteBoreHubEnds(list, gear, x, y, a, body, texts);
    }
    return WritePlainEnds(list, gear, x, y, body, texts);
}
