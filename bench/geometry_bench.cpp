// Costs of the internal pair's geometry on every keystroke of the Internal tab, for the start-up
// pair (m = 0.12, z1 = 333, z2 = 999): the ring outline and the interference check.
#include <benchmark/benchmark.h>

#include <numbers>

#include "geometry/external_outline.h"
#include "geometry/interference.h"
#include "geometry/ring_outline.h"

namespace {

constexpr double kModule = 0.12;
constexpr double kRingShift = 0.335;  // x2 = x1 + the shift difference of the first row
constexpr double kCentreDistance = 40.0;

GearData StartupPinion(int d) {
    GearData pinion;
    pinion.mn = kModule;
    pinion.z = 333;
    pinion.alphaN = 20.0 * std::numbers::pi / 180.0;
    GenerateExternalGear(pinion, d);
    return pinion;
}

// The ring as the Internal tab sets it up, with its tip raised against interference.
GearData StartupRing(const GearData& pinion, int d) {
    GearData ring;
    GenerateRingGear(ring, kModule, 999, kRingShift, 20.0, 10.0, 6.0, 0.0, 0.0, 1, d, 0.0);
    const double limit = RingTipLimit(pinion, ring, kCentreDistance) + 0.0001 * kModule;
    if (ring.ra < limit) {
        GenerateRingGear(ring, kModule, 999, kRingShift, 20.0, 10.0, 6.0, 0.0, 0.0, 1, d, limit);
    }
    return ring;
}

// The ring regenerated in place, as the tab update does with the record it keeps.
void BM_RingOutline_999Teeth(benchmark::State& bench) {
    const int d = static_cast<int>(bench.range(0));
    GearData ring;
    for (auto _ : bench) {
        GenerateRingGear(ring, kModule, 999, kRingShift, 20.0, 10.0, 6.0, 0.0, 0.0, 1, d, 0.0);
        benchmark::DoNotOptimize(ring.segments.data());
    }
}

// The interference check on outlines of density 3, 24 steps over one pitch.
void BM_InterferenceDepth_StartupInternalPair(benchmark::State& bench) {
    const GearData pinion = StartupPinion(3);
    const GearData ring = StartupRing(StartupPinion(1), 3);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(InterferenceDepth(pinion, ring, kCentreDistance, 24));
    }
}

}  // namespace

BENCHMARK(BM_RingOutline_999Teeth)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterferenceDepth_StartupInternalPair)->Unit(benchmark::kMillisecond);
