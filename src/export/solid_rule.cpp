// The one rule for closing a gear as a solid.
#include "export/solid_rule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "format/format.h"
#include "hub/keyway.h"
#include "texts/text_table.h"

namespace {

// The bore's own reach: a keyway corner, or the bore's radius.
double KeyedBoreRadius(const GearData& gear) {
    // A keyway corner lies at the hypotenuse of the groove's outer edge and half its width. For
    // example, bore 10, depth 2 and width 4 give hypot(7, 2) ≈ 7.28 mm.
    if (HasKeyway(gear)) {
        return std::hypot(gear.bore / 2.0 + gear.keyDepthHub, gear.keyWidth / 2.0);
    }
    return gear.bore > 0.0 ? gear.bore / 2.0 : 0.0;
}

double FarthestOutlineRadius(const GearData& gear) {
    // Stays 0 for an empty outline, so an internal gear without segments never reaches this.
    double farthest = 0.0;
    for (const ProfileSegment& segment : gear.segments) {
        for (const Point& p : segment) {
            farthest = std::max(farthest, std::hypot(p.x, p.y));
        }
    }
    return farthest;
}

}  // namespace

double NearestOutlineRadius(const GearData& gear) {
    // Starts at infinity, so an empty outline passes every "less than nearest" test.
    // SolidObstacleOf returns NoShape before that can matter.
    double nearest = std::numeric_limits<double>::infinity();
    for (const ProfileSegment& segment : gear.segments) {
        for (const Point& p : segment) {
            nearest = std::min(nearest, std::hypot(p.x, p.y));
        }
    }
    return nearest;
}

double BoreReach(const GearData& gear) {
    if (HasHub(gear)) {
        return std::max(KeyedBoreRadius(gear), gear.hubDiameter / 2.0);
    }
    return KeyedBoreRadius(gear);
}

SolidObstacle SolidObstacleOf(const GearData& gear) {
    // The negated test also catches a NaN face width.
    if (gear.valid == 0 || gear.segments.empty() || !(gear.b > 0.0)) {
        return SolidObstacle::NoShape;
    }
    if (gear.isRack != 0) {
        return SolidObstacle::None;
    }
    // The wall is 0.001 mn. For example, a 2 mm module leaves a 0.002 mm margin.
    const double wall = kSolidWallPerModule * gear.mn;
    if (gear.isInternal != 0) {
        return gear.rOuter > FarthestOutlineRadius(gear) + wall ? SolidObstacle::None
                                                                : SolidObstacle::RimInsideTeeth;
    }
    const double nearest = NearestOutlineRadius(gear);
    const double bore = KeyedBoreRadius(gear);
    if (HasHub(gear)) {
        const double hub = gear.hubDiameter / 2.0;
        // With a hub, the bore is measured against the hub's outside. The hub alone is then
        // compared with the teeth, because it encloses the bore. The negated comparisons count NaN
        // radii as obstacles.
        if (gear.bore > 0.0 && !(bore < hub - wall)) {
            return SolidObstacle::BoreOutsideHub;
        }
        return hub < nearest - wall ? SolidObstacle::None : SolidObstacle::HubReachesRoot;
    }
    // Without a bore there is nothing inside the tooth ring to collide, so the gear closes.
    if (gear.bore > 0.0 && !(bore < nearest - wall)) {
        return SolidObstacle::BoreReachesRoot;
    }
    return SolidObstacle::None;
}

std::string SolidObstacleText(const GearData& gear, SolidObstacle obstacle,
                              const TextTable& texts) {
    // Radii to the micrometre: the wall that is missing may be that thin.
    const std::string nearest = FormatFixed(NearestOutlineRadius(gear), 3);
    switch (obstacle) {
        case SolidObstacle::None:
            return "";
        case SolidObstacle::NoShape:
            return texts(TextId::kSolidNoShape);
        case SolidObstacle::BoreReachesRoot:
            return Fill(texts(TextId::kSolidBoreReachesRoot),
                        {FormatFixed(BoreReach(gear), 3), nearest});
        case SolidObstacle::HubReachesRoot:
            return Fill(texts(TextId::kSolidHubReachesRoot),
                        {FormatFixed(gear.hubDiameter / 2.0, 3), nearest});
        case SolidObstacle::BoreOutsideHub:
            return texts(TextId::kSolidBoreOutsideHub);
        case SolidObstacle::RimInsideTeeth:
            return texts(TextId::kSolidRimInsideTeeth);
    }
    // Reached only for a value outside the named enumerators.
    return "";
}
