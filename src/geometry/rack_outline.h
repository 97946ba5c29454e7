// Generation of a straight rack with the basic rack profile: the whole rack body as one outline.
#pragma once

#include <cstdint>

#include "geometry/gear_data.h"

// Sets up the rack record (isRack = 1) from its inputs and generates its outline with density
// factor d: straight flanks, tip flats, rounded roots and the rectangular back, n teeth long.
// Angles are in degrees; hand 0 is taken as right-hand. Sets valid = 0 when no rack can be made.
void GenerateRack(GearData& rack, double mn, double alphaNDeg, double betaDeg, int64_t hand,
                  int64_t n, double Hp, double b, double As, int d);
