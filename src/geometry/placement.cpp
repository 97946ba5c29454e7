// The placement of the gears on show: a pair rolling on its pitch circles, the rack rolling
// under the pinion, the ring turning with the pinion inside it.
#include "geometry/placement.h"

#include <algorithm>
#include <cmath>

#include "base/bisection.h"
#include "base/units.h"

double PairGear2Angle(int64_t z1, int64_t z2, double theta) {
    if (z2 <= 0) {
        return kPi;
    }
    const double zRatio = static_cast<double>(z1) / static_cast<double>(z2);
    return kPi + kPi / static_cast<double>(z2) - theta * zRatio;
}

double RackShift(const GearData& gear1, const GearData& rack, double theta) {
    // The rack follows the rolled-off length of the pinion and jumps back by d pitches when
    // it has travelled half of them, so that it stays centred under the pinion.
    const double pt = rack.mn * kPi / std::cos(rack.beta);
    const int64_t d = std::max<int64_t>(rack.z / 4, 1);
    const double P = static_cast<double>(d) * pt;
    const double u = WrapToHalfPeriod(gear1.r * (theta + kPi / 2.0), P);
    return u - static_cast<double>(rack.z / 2) * pt;
}

GearPlacement PlaceGears(ViewMode mode, const GearData* gear1, const GearData* second,
                         double centreDistance, double theta) {
    GearPlacement placed;
    if (mode == ViewMode::None || gear1 == nullptr) {
        return placed;
    }
    placed.gear1.gear = gear1;
    placed.gear1.frame = MakeFrame(Point{0.0, 0.0}, theta);
    if (mode == ViewMode::Single || second == nullptr) {
        return placed;
    }
    placed.second.gear = second;
    switch (mode) {
        case ViewMode::Pair:
            placed.second.frame =
                MakeFrame(Point{centreDistance, 0.0}, PairGear2Angle(gear1->z, second->z, theta));
            break;
        case ViewMode::Rack:
            // The rack's pitch line is the pinion's reference circle moved out by the shift:
            // r1 + x1 mn below the pinion axis.
            placed.second.kind = PlacedKind::Rack;
            placed.second.frame = MakeFrame(
                Point{RackShift(*gear1, *second, theta), -(gear1->r + gear1->x * gear1->mn)}, 0.0);
            break;
        case ViewMode::Internal: {
            // The ring turns the same way as the pinion, at the ratio of their tooth numbers.
            const double ringAngle = second->z > 0 ? theta * static_cast<double>(gear1->z) /
                                                         static_cast<double>(second->z)
                                                   : 0.0;
            placed.second.kind = PlacedKind::Ring;
            placed.second.frame = MakeFrame(Point{0.0, 0.0}, ringAngle);
            placed.gear1.frame = MakeFrame(Point{centreDistance, 0.0}, theta);
            break;
        }
        case ViewMode::Single:
        case ViewMode::None:
            break;
    }
    return placed;
}

Frame2D ToothZeroFrame(const PlacedGear& placed) {
    if (placed.gear == nullptr) {
        return placed.frame;
    }
    const GearData& gear = *placed.gear;
    if (placed.kind == PlacedKind::Rack) {
        // The rack's first tooth stands half a pitch from the left end.
        return Compose(placed.frame, MakeFrame(Point{gear.mt * kPi / 2.0, 0.0}, 0.0));
    }
    if (placed.kind == PlacedKind::Ring && gear.z > 0) {
        // The ring's space 0 lies on its +x axis; its teeth lie half a pitch either side.
        return Compose(placed.frame,
                       MakeFrame(Point{0.0, 0.0}, -kPi / static_cast<double>(gear.z)));
    }
    return placed.frame;
}
