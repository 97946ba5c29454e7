// Patterning one tooth around the axis of its gear.
#include "geometry/tooth_pattern.h"

#include <cmath>
#include <cstddef>

#include "base/check.h"
#include "geometry/frame.h"

void PatternAroundAxis(const std::vector<ProfileSegment>& tooth, int64_t count, double step,
                       double tolerance, ToothProfile& outline) {
    const std::size_t z = static_cast<std::size_t>(count);
    const std::size_t perTooth = tooth.size();
    outline.resize(z * perTooth);
    for (std::size_t k = 0; k < z; ++k) {
        const Frame2D frame = MakeFrame(Point{0.0, 0.0}, step * static_cast<double>(k));
        for (std::size_t j = 0; j < perTooth; ++j) {
            const ProfileSegment& local = tooth[j];
            ProfileSegment& out = outline[k * perTooth + j];
            out.resize(local.size());
            for (std::size_t i = 0; i < local.size(); ++i) {
                out[i] = Turn(frame, local[i]);
            }
        }
    }
    for (std::size_t k = 0; k < z; ++k) {
        const ProfileSegment& previous = outline[(k == 0 ? z : k) * perTooth - 1];
        Point& first = outline[k * perTooth].front();
        DENTARO_CHECK(std::abs(first.x - previous.back().x) <= tolerance &&
                          std::abs(first.y - previous.back().y) <= tolerance,
                      "neighbouring teeth meet in one point");
        first = previous.back();
    }
}
