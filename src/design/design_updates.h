// The gears of each tab computed from the design: pure functions from inputs to records.
#pragma once

#include <cstdint>
#include <optional>

#include "design/design.h"
#include "geometry/gear_data.h"
#include "geometry/pair_geometry.h"
#include "hub/keyway.h"

struct TextTable;

// The row of a module search that a pair is built on.
struct AppliedRow {
    double module = 0.0;
    int64_t z1 = 0;
    int64_t z2 = 0;
    double betaDeg = 0.0;  // helix angle, degrees
    double shift = 0.0;    // Σx of an external pair, Δx of an internal one
};

// What the hub window's keyway and hub inputs make of a gear: they are checked on the gear.
HubInput HubInputOf(const HubSettings& settings);

struct SingleResult {
    GearData gear;
    HubFieldEcho echo;
};
// The gear of the Single tab; nothing when the inputs lie outside what can be drawn (the last
// valid gear then stays). `previous` is the gear shown before: a gear that cannot be cut keeps
// the figures of the last one that could.
std::optional<SingleResult> UpdateSingle(const SingleInputs& in, const HubSettings& hub,
                                         const GearData& previous, const TextTable& texts);

struct PairResult {
    GearData gear1;
    GearData gear2;
    MeshData mesh;
    double x2 = 0.0;
    HubFieldEcho echo[2];
};
PairResult UpdatePair(const PairInputs& in, const AppliedRow& row, const HubSettings hub[2],
                      const GearData& previous1, const GearData& previous2, const TextTable& texts);

struct RackResult {
    GearData pinion;
    GearData rack;
    MeshData mesh;
    HubFieldEcho echo;
};
std::optional<RackResult> UpdateRack(const RackInputs& in, const HubSettings& hub,
                                     const GearData& previousPinion, const GearData& previousRack,
                                     const TextTable& texts);

struct InternalResult {
    GearData pinion;
    GearData ring;
    MeshData mesh;
    double x2 = 0.0;
    double interferenceDepth = -1.0;  // mm; -1 when there is nothing to check
    HubFieldEcho echo;
};
InternalResult UpdateInternal(const InternalInputs& in, const AppliedRow& row,
                              const HubSettings& hub, const GearData& previousPinion,
                              const GearData& previousRing, const TextTable& texts);
