// The module searches of the Pair and Internal tabs: the combinations that fit a centre
// distance and ratio.
#pragma once

#include <cstdint>
#include <vector>

#include "search/module_row.h"

// The inputs of a search, read from the Pair tab or the Internal tab.
struct ModuleSearchInput {
    double a = 0.0;          // centre distance, mm
    double i = 0.0;          // wanted ratio z2 / z1
    double alphaN = 0.0;     // pressure angle, degrees
    double tolerance = 0.0;  // of the ratio, as a fraction
    double shiftMin = 0.0;
    double shiftMax = 0.0;
    int64_t zMin = 0;
    double beta = 0.0;  // degrees; the maximum in a beta search
    bool betaSearch = false;
    bool series2 = false;
    // A pinion inside a ring: the tooth difference takes the place of the sum, the shift
    // found is x2 - x1, the ring may have up to 1000 teeth and at least toothDiffMin more
    // than the pinion.
    bool internal = false;
    int64_t toothDiffMin = 0;
};

bool ModuleSearchInputValid(const ModuleSearchInput& in);
// Every module and tooth-number combination that fits, sorted by module, |shift| and beta
// (nothing for invalid inputs).
std::vector<ModuleRow> FindModuleRows(const ModuleSearchInput& in);
