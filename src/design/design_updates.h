// The gears of each tab computed from the design: pure functions from inputs to records.
#pragma once

#include <cstdint>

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
// Whether the Single tab's inputs lie within what can be drawn; outside, the last valid gear
// stays. The fields' ranges keep typed values inside, but a design may hold what a file gave it.
bool SingleIsDrawable(const SingleInputs& in);
// The gear of the Single tab, regenerated in the record of the gear shown before (`gear`,
// handed over): a gear that cannot be cut keeps the figures of the last one that could.
SingleResult UpdateSingle(const SingleInputs& in, const HubSettings& hub, GearData gear,
                          const TextTable& texts);

struct PairResult {
    GearData gear1;
    GearData gear2;
    MeshData mesh;
    double x2 = 0.0;
    HubFieldEcho echo[2];
};
// The pair of the applied row, regenerated in the records shown before (handed over).
PairResult UpdatePair(const PairInputs& in, const AppliedRow& row, const HubSettings hub[2],
                      GearData gear1, GearData gear2, const TextTable& texts);

struct RackResult {
    GearData pinion;
    GearData rack;
    MeshData mesh;
    HubFieldEcho echo;
};
bool RackIsDrawable(const RackInputs& in);
RackResult UpdateRack(const RackInputs& in, const HubSettings& hub, GearData pinionRecord,
                      GearData rackRecord, const TextTable& texts);

struct InternalResult {
    GearData pinion;
    GearData ring;
    MeshData mesh;
    double x2 = 0.0;
    double interferenceDepth = -1.0;  // mm; -1 when there is nothing to check
    HubFieldEcho echo;
};
InternalResult UpdateInternal(const InternalInputs& in, const AppliedRow& row,
                              const HubSettings& hub, GearData pinionRecord, GearData ringRecord,
                              const TextTable& texts);
