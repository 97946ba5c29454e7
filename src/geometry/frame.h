// A frame in the plane of the transverse section: where a gear's own origin lies and how far
// its own axes are turned. Outlines are generated in the gear's own frame; placing them is
// one turn and one shift.
#pragma once

#include <cmath>
#include <vector>

#include "geometry/gear_data.h"

struct Frame2D {
    Point origin;         // the frame's origin in the outer frame, mm
    double angle = 0.0;   // the frame's turn, rad, counter-clockwise
    double cosine = 1.0;  // of `angle`, kept so that placing thousands of points needs none
    double sine = 0.0;
};

// The frame at `origin`, turned by `angle` (rad, counter-clockwise).
inline Frame2D MakeFrame(Point origin, double angle) {
    return Frame2D{origin, angle, std::cos(angle), std::sin(angle)};
}

// A point given in the frame, in the outer frame: turned with the frame, then moved to its
// origin.
inline Point Apply(const Frame2D& frame, Point p) {
    return Point{frame.origin.x + p.x * frame.cosine - p.y * frame.sine,
                 frame.origin.y + p.x * frame.sine + p.y * frame.cosine};
}

// A direction (or a point about the frame's own origin) turned with the frame, not moved.
inline Point Turn(const Frame2D& frame, Point p) {
    return Point{frame.cosine * p.x - frame.sine * p.y, frame.sine * p.x + frame.cosine * p.y};
}

// Every point of the list in the outer frame.
std::vector<Point> Apply(const Frame2D& frame, const std::vector<Point>& points);

// The frame `inner`, given in `outer`, in the frame outside `outer`: applying the result is
// applying `inner`, then `outer`.
Frame2D Compose(const Frame2D& outer, const Frame2D& inner);

// The frame that takes points of the outer frame back into this one.
Frame2D Invert(const Frame2D& frame);
