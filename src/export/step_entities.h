// The entity list of one STEP file and the small builders the solids are made of. Every
// builder adds its entities in a fixed order and returns the number of the last one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct StepEntityList {
    std::string lines;  // "#n=...;" lines, CR LF ended
    int64_t count = 0;
    bool finite = true;  // false once a number was not finite: the file must not be written
    std::string body;    // the entity being composed
};

// Appends to the body of the entity being composed.
void PutReal(StepEntityList& list, double value);   // six decimals
void PutRef(StepEntityList& list, int64_t number);  // "#n"
void PutText(StepEntityList& list, std::string_view text);
// Ends the entity being composed and returns its number.
int64_t CommitEntity(StepEntityList& list);
// Adds an entity of fixed text.
int64_t AddEntity(StepEntityList& list, std::string_view body);

struct StepXyz {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

int64_t StepPoint(StepEntityList& list, double x, double y, double z);
int64_t StepDirection(StepEntityList& list, double x, double y, double z);
// A direction in the transverse plane: "DIRECTION('',(x,y,0.))".
int64_t StepPlaneDirection(StepEntityList& list, double x, double y);
int64_t StepVector(StepEntityList& list, int64_t direction, double length);
int64_t StepPlacement(StepEntityList& list, double x, double y, double z, int64_t axis,
                      int64_t refDirection);
int64_t StepVertex(StepEntityList& list, double x, double y, double z);
int64_t StepLine(StepEntityList& list, int64_t point, int64_t vector);
int64_t StepEdgeCurve(StepEntityList& list, int64_t from, int64_t to, int64_t curve);
int64_t StepOrientedEdge(StepEntityList& list, int64_t edge, bool sense);
// A loop of (edge, sense) pairs in the order given.
struct StepEdgeUse {
    int64_t edge = 0;
    bool sense = true;
};
int64_t StepLoop(StepEntityList& list, const std::vector<StepEdgeUse>& edges);
int64_t StepLoopForward(StepEntityList& list, const std::vector<int64_t>& edges);
int64_t StepLoopReversed(StepEntityList& list, const std::vector<int64_t>& edges);
int64_t StepBound(StepEntityList& list, int64_t loop, bool outer);
// An ADVANCED_FACE on the surface with the given bounds.
int64_t StepFace(StepEntityList& list, const std::vector<int64_t>& bounds, int64_t surface,
                 bool sense);
// A B-spline curve of the given degree on the control points, with the knots of `knots`.
int64_t StepSplineCurve(StepEntityList& list, int degree, const std::vector<StepXyz>& points,
                        const std::vector<double>& knots);

// A full circle split at +x and -x into an upper and a lower half edge.
struct StepCircleRecord {
    int64_t pointPlus = 0;
    int64_t vertexPlus = 0;
    int64_t pointMinus = 0;
    int64_t vertexMinus = 0;
    int64_t upperEdge = 0;  // from +x to -x
    int64_t lowerEdge = 0;  // from -x back to +x
};
StepCircleRecord StepCircleEdges(StepEntityList& list, double cx, double cy, double z,
                                 double radius, int64_t axis, int64_t refDirection);
// Sense true: (upper, true), (lower, true), counter-clockwise about the axis; false: the
// reverse.
int64_t StepTwoEdgeLoop(StepEntityList& list, const StepCircleRecord& circle, bool sense);
// The two half-cylinder faces between circle records a (at z0) and b (at z1), material
// inside; returns their numbers.
std::vector<int64_t> StepCylinderFaces(StepEntityList& list, const StepCircleRecord& a,
                                       const StepCircleRecord& b, double cx, double cy, double z0,
                                       double z1, double radius, int64_t axis,
                                       int64_t refDirection);
