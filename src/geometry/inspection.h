// Inspection dimensions of a finished gear: span measurement and dimension over balls.
#pragma once

#include "geometry/gear_data.h"

// The ball (or pin) diameter to measure with: the ideal diameter d rounded to the sizes
// that are sold, steps of 0.05 mm, and of 0.01 mm below 1 mm; never less than one step.
double RoundBallDiameter(double d);

// Span number, base tangent length, ball size and dimension over balls of an external gear.
void ComputeExternalInspection(GearData& gear);
