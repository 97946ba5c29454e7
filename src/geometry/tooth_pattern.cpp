// Patterning one tooth around the axis of its gear.
#include "geometry/tooth_pattern.h"

#include <cmath>

#include "base/check.h"
#include "geometry/frame.h"

namespace {

// Copy k is turned about the origin by step·k; with step 2π/20, copy 3 turns by 0.942 rad.
Frame2D FrameOfCopy(double step, std::size_t k) {
    return MakeFrame(Point{0.0, 0.0}, step * static_cast<double>(k));
}

}  // namespace

void PatternAroundAxis(const std::vector<ProfileSegment>& tooth, int64_t count,
                       const std::vector<std::size_t>& copies, double step, double tolerance,
                       ToothProfile& outline) {
    const std::size_t z = static_cast<std::size_t>(count);
    const std::size_t perTooth = tooth.size();
    // Copy i's segments sit at i·perTooth onward, in the order of `copies`; resizing keeps the
    // storage already held by the outline and by each segment.
    outline.resize(copies.size() * perTooth);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const Frame2D frame = FrameOfCopy(step, copies[i]);
        for (std::size_t j = 0; j < perTooth; ++j) {
            const ProfileSegment& local = tooth[j];
            ProfileSegment& out = outline[i * perTooth + j];
            out.resize(local.size());
            for (std::size_t p = 0; p < local.size(); ++p) {
                out[p] = Turn(frame, local[p]);
            }
        }
    }
    // With no segments there is no first point to join to a predecessor, and the outline is
    // already empty.
    if (perTooth == 0) {
        return;
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const std::size_t k = copies[i];
        // The predecessor of copy 0 is copy z - 1, so the teeth form a closed ring.
        const std::size_t previousCopy = k == 0 ? z - 1 : k - 1;
        Point previousEnd;
        // The predecessor's end comes from one of three places, each giving the bits the whole
        // pattern gives: the previous copy in this outline, the last copy when copy 0 wraps round
        // to z - 1, or the predecessor's end turned anew when that copy is not laid out.
        if (i > 0 && copies[i - 1] == previousCopy) {
            previousEnd = outline[i * perTooth - 1].back();
        } else if (k == 0 && copies.back() == previousCopy) {
            previousEnd = outline.back().back();
        } else {
            previousEnd = Turn(FrameOfCopy(step, previousCopy), tooth.back().back());
        }
        Point& first = outline[i * perTooth].front();
        DENTARO_CHECK(std::abs(first.x - previousEnd.x) <= tolerance &&
                          std::abs(first.y - previousEnd.y) <= tolerance,
                      "neighbouring teeth meet in one point");
        // After this the two copies share the exact same point, so the joins of the outline have
        // no gap.
        first = previousEnd;
    }
}

void PatternAroundAxis(const std::vector<ProfileSegment>& tooth, int64_t count, double step,
                       double tolerance, ToothProfile& outline) {
    std::vector<std::size_t> every(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < every.size(); ++k) {
        every[k] = k;
    }
    PatternAroundAxis(tooth, count, every, step, tolerance, outline);
}
