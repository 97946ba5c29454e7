// Meshing of a gear for STL: one closed triangle mesh per gear that stays within the chord
// tolerance of the true shape (millimetres).
#pragma once

#include <vector>

#include "geometry/gear_data.h"

// One triangle of the mesh; its vertex order A, B, C gives the outward normal by the
// right-hand rule.
struct StlTriangle {
    double x[3] = {0.0, 0.0, 0.0};
    double y[3] = {0.0, 0.0, 0.0};
    double z[3] = {0.0, 0.0, 0.0};
};
using StlTriangleList = std::vector<StlTriangle>;

// A flat cross-section: points with a keep flag each (flagged points survive the thinning).
struct StlSection {
    std::vector<double> x, y;
    std::vector<char> keep;
};

// A 2-D triangle of point indices.
struct StlIndexTriangle {
    int i = 0, j = 0, k = 0;
};

// The points of all outline segments in order, each junction once and flagged; a last point
// equal to the first is dropped.
StlSection FlattenProfile(const ToothProfile& profile);

// Thins the closed outline to the chord tolerance t (Douglas-Peucker between flagged points);
// `oldToNew` receives the new index of every old point, -1 for a dropped one.
StlSection ReduceProfile(const StlSection& section, double t, std::vector<int>* oldToNew);

// Triangulates a counter-clockwise polygon of point indices by clipping ears; appends to `out`.
void EarClip(const std::vector<double>& x, const std::vector<double>& y,
             const std::vector<int>& polygon, std::vector<StlIndexTriangle>& out);

// Extrudes the triangulated cross-section over the height b in L layers, each turned by
// twist / L and moved by shift / L along x more than the one below; closes the side along
// every loop. The section stands at (x, y) turned by a.
void ExtrudeMesh(const std::vector<double>& px, const std::vector<double>& py,
                 const std::vector<StlIndexTriangle>& triangles,
                 const std::vector<std::vector<int>>& loops, double x, double y, double a,
                 double twist, double shift, double b, int L, StlTriangleList& out);

// Closes the flat ring between two counter-clockwise loops (or, with no inner loop, the disc
// about the centre) at height z, facing up or down.
void ZipAnnulus(const std::vector<Point>& outer, const std::vector<Point>& inner, double cx,
                double cy, double z, bool up, StlTriangleList& out);

// The side wall along a loop from z0 to z1; forward faces out of a counter-clockwise loop,
// backward into it.
void CylinderWall(const std::vector<Point>& loop, double z0, double z1, bool forward,
                  StlTriangleList& out);

// Appends the flat triangle at height z facing up or down; one of no area is dropped.
void AddOrientedTriangle(Point A, Point B, Point C, double z, bool up, StlTriangleList& out);

// The gear kinds; each returns false when the mesh cannot be built, also when the gear has no
// closed solid (SolidObstacleOf, export/solid_rule.h); triangles appended before stay in
// `out`.
bool TessellateToothedBody(const GearData& gear, double x, double y, double a, double t,
                           StlTriangleList& out);
bool TessellateRack(const GearData& rack, double x, double y, double t, StlTriangleList& out);
bool TessellateBoredGear(const GearData& gear, double x, double y, double a, double t,
                         StlTriangleList& out);

// Regenerates a copy of the gear finely and meshes it at (x, y) turned by a, within the chord
// tolerance (mm); false when no mesh can be made.
bool TessellateGear(const GearData& gear, double x, double y, double a, double tolerance,
                    StlTriangleList& out);
