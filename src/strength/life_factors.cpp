// Life factors ZNT and YNT: straight lines in log-log scale from the static value down to 1 at
// the knee of the curve, then on to 0.85 at 10^10 cycles, below which they do not fall.
#include <cmath>

#include "strength/load_capacity.h"

namespace {

constexpr double kLongLife = 1e10;
constexpr double kLongLifeFactor = 0.85;

// Beyond the knee: down from 1 at the knee to 0.85 at 10^10 cycles.
double LongLifeFactor(double cycles, double knee) {
    const double value =
        std::pow(knee / cycles, std::log(1.0 / kLongLifeFactor) / std::log(kLongLife / knee));
    return kLongLifeFactor < value ? value : kLongLifeFactor;
}

// From `staticValue` at `staticCycles` down to 1 at the knee.
double TimeLimitedFactor(double cycles, double knee, double staticValue, double staticCycles) {
    return std::pow(knee / cycles, std::log(staticValue) / std::log(knee / staticCycles));
}

}  // namespace

double LifeFactorPitting(double cycles, bool reduced) {
    // Nitrided steel and grey iron reach their endurance limit early and gain less in the
    // time-limited range.
    const double knee = reduced ? 2e6 : 5e7;
    const double staticValue = reduced ? 1.3 : 1.6;
    const double staticCycles = 1e5;
    if (cycles <= staticCycles) {
        return staticValue;
    }
    if (cycles <= knee) {
        return TimeLimitedFactor(cycles, knee, staticValue, staticCycles);
    }
    return LongLifeFactor(cycles, knee);
}

double LifeFactorRoot(double cycles, bool reduced) {
    const double knee = 3e6;
    const double staticValue = reduced ? 1.6 : 2.5;
    const double staticCycles = reduced ? 1e3 : 1e4;
    if (cycles <= staticCycles) {
        return staticValue;
    }
    if (cycles <= knee) {
        return TimeLimitedFactor(cycles, knee, staticValue, staticCycles);
    }
    return LongLifeFactor(cycles, knee);
}
