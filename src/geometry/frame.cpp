// Placing point lists, composing and inverting frames of the transverse plane.
#include "geometry/frame.h"

std::vector<Point> Apply(const Frame2D& frame, const std::vector<Point>& points) {
    std::vector<Point> placed;
    placed.reserve(points.size());
    for (const Point& p : points) {
        placed.push_back(Apply(frame, p));
    }
    return placed;
}

Frame2D Compose(const Frame2D& outer, const Frame2D& inner) {
    // The turns add; their cosine and sine come from the product of the two rotations, so that
    // a frame composed with an unturned one keeps its own values exactly.
    Frame2D frame;
    frame.origin = Apply(outer, inner.origin);
    frame.angle = outer.angle + inner.angle;
    frame.cosine = outer.cosine * inner.cosine - outer.sine * inner.sine;
    frame.sine = outer.sine * inner.cosine + outer.cosine * inner.sine;
    return frame;
}

Frame2D Invert(const Frame2D& frame) {
    Frame2D inverse;
    inverse.angle = -frame.angle;
    inverse.cosine = frame.cosine;
    inverse.sine = -frame.sine;
    const Point back = Turn(inverse, frame.origin);
    inverse.origin = Point{-back.x, -back.y};
    return inverse;
}
