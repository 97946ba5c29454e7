// Whether a gear can be closed as a solid: the one rule that the STEP writer, the STL mesher
// and the export command all ask, so that a design is refused before the file dialog exactly
// when neither writer could make it.
#pragma once

#include <string>

#include "geometry/gear_data.h"

struct TextTable;

// Why no closed solid can be made of a gear.
enum class SolidObstacle {
    None,             // the solid closes
    NoShape,          // no valid outline or no face width
    BoreReachesRoot,  // the bore, or a corner of its keyway, reaches the root of the teeth
    HubReachesRoot,   // the hub reaches the root of the teeth
    BoreOutsideHub,   // the bore or a corner of its keyway reaches the outside of the hub
    RimInsideTeeth,   // the rim of a ring gear does not enclose its tooth spaces
};

// The thinnest wall, in units of the normal module, that must remain between the farthest
// reach of the bore (a keyway corner, or the hub) and the nearest point of the tooth outline,
// and between the farthest tooth space of a ring and its rim.
inline constexpr double kSolidWallPerModule = 0.001;

// The rule. The end face of an external gear is the ring between the tooth outline and the
// bore; it is a face only while the two loops do not touch. The bore's farthest reach is the
// corner of its keyway (the floor of the groove is flat, so its corners lie at the hypotenuse
// of depth and half width, beyond the floor), or the hub's circle when a hub stands on the
// face; the tooth outline's nearest reach is the nearest point of the generated outline, the
// root circle or the deepest point of an undercut. A wall of 0.001 mn between them is all the
// solid needs: any positive wall closes it, and 0.001 mn keeps the faces apart well beyond the
// precision of a CAD kernel. The STL mesher needs no wider margin: near a thin wall it keeps
// the outline's points unthinned and runs the circle that closes its tooth ring midway across
// the wall, finely divided. The 2 % of the root radius that meshes once kept measured from the
// floor of the groove, so it refused sound bores and let keyway corners through the root.
// Racks always close.
SolidObstacle SolidObstacleOf(const GearData& gear);

inline bool SolidCanBeClosed(const GearData& gear) {
    return SolidObstacleOf(gear) == SolidObstacle::None;
}

// The obstacle in words for the user, with the radii that collide (mm); "" for None.
std::string SolidObstacleText(const GearData& gear, SolidObstacle obstacle, const TextTable& texts);

// The farthest reach of the bore of an external gear from its axis, in mm: the hub's circle
// when it has a hub, else a keyway corner, else the bore's radius; 0 without bore or hub.
double BoreReach(const GearData& gear);

// The nearest distance of the generated tooth outline from the axis, in mm (infinite without
// an outline).
double NearestOutlineRadius(const GearData& gear);
