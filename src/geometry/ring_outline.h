// Geometry and outline of a ring gear (internal teeth) and the ring tip radius that keeps the
// ring tip off the pinion's root fillet.
#pragma once

#include <cstdint>

#include "geometry/gear_data.h"

// Sets up the ring record (isInternal = 1) from its inputs and generates its outline with
// density factor d: involute flanks, circular root fillets of radius 0.25 mn, root and tip arcs,
// one closed clockwise polygon around the space inside the ring. Angles are in degrees; hand 0
// is taken as right-hand. raLimit > 0 asks for a tip circle at least that large (0 = none).
// Sets valid = 0 when no ring can be made; the ball measurement is filled on success. The
// outline reuses the storage of the record's previous outline.
void GenerateRingGear(GearData& ring, double mn, int64_t z, double x, double alphaNDeg, double b,
                      double rim, double As, double betaDeg, int64_t hand, int d, double raLimit);

// The same ring, but only space 0 and the `reach` spaces on either side of it laid out: spaces
// 0 .. reach, then z - reach .. z - 1, each bit for bit as in the whole outline. For work that
// reads one tooth and its neighbours, such as rating its root, on rings of many teeth. The
// outline is not closed, so RingOutlineLayout and the drawing do not apply to it.
void GenerateRingGearAroundFirstSpace(GearData& ring, double mn, int64_t z, double x,
                                      double alphaNDeg, double b, double rim, double As,
                                      double betaDeg, int64_t hand, int d, double raLimit,
                                      int64_t reach);

// The smallest ring tip radius at which the ring tip meets the pinion on its involute, not on
// its root fillet: the radius about the ring centre of the point of the line of action where the
// pinion's involute begins. 0 when the centre distance a leaves no line of action.
double RingTipLimit(const GearData& pinion, const GearData& ring, double a);

// Which of the optional segments every space of a generated ring outline has. Per space the
// segments run: flank, [fillet], [root arc], [fillet], flank, [tip arc].
struct RingSpaceLayout {
    bool fillets = false;  // a root fillet at each flank
    bool rootArc = false;  // a piece of root circle between the fillets
    bool tipArc = false;   // a tip land on the ring tooth
};

// The layout of the spaces of an outline made by GenerateRingGear (all false without outline).
RingSpaceLayout RingOutlineLayout(const GearData& ring);
