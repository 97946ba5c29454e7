// The module search of the Pair tab: the combinations that fit a centre distance and ratio.
#pragma once

#include <cstdint>
#include <vector>

#include "search/module_row.h"

// The inputs of a pair search, read from the Pair tab.
struct PairSearchInput {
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
};

bool PairSearchInputValid(const PairSearchInput& in);
// Every module and tooth-number combination that fits, sorted by module, |shift| and beta.
std::vector<ModuleRow> FindPairModules(const PairSearchInput& in);
