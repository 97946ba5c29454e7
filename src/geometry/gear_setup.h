// Setting up the inputs of an external gear record, and the undercut limit of the basic rack.
#pragma once

#include <cstdint>

#include "geometry/gear_data.h"

// Fills the inputs of an external gear record and clears what depends on them; angles in degrees.
void SetExternalGear(GearData& gear, double m, int64_t z, double x, double alphaNDeg, double b,
                     double bore, double k, double betaDeg, int64_t hand);

// Smallest profile shift at which the tool's tip rounding just does not undercut z teeth
// (alphaN and beta in rad, the tool's dedendum and tip rounding as factors of the module).
double UndercutLimitShift(int64_t z, double alphaN, double beta, double hfStar = kHfStar,
                          double rhoStar = kRhoStar);
