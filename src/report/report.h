// The texts of the calculation report: plain functions of the gear records and the mesh.
#pragma once

#include <string>

#include "geometry/gear_data.h"
#include "geometry/pair_geometry.h"

struct TextTable;

// Below this total contact ratio a mesh runs rough: too little overlap of the tooth pairs.
inline constexpr double kMinContactRatio = 1.1;

// Appends one report line and its CR LF.
inline void AddLine(std::string& out, const std::string& text) {
    out += text;
    out += "\r\n";
}

// The data block of one external gear; every line ends in CR LF.
std::string GearDataBlock(const GearData& gear, const std::string& title, const TextTable& texts);
// The report of the external pair gear1 / gear2 meshing as `mesh` describes.
std::string PairReport(const GearData& gear1, const GearData& gear2, const MeshData& mesh,
                       const TextTable& texts);
// The report of the pinion `pinion` meshing with `rack`.
std::string RackPairReport(const GearData& pinion, const GearData& rack, const MeshData& mesh,
                           const TextTable& texts);
// The data block of a ring gear.
std::string RingDataBlock(const GearData& ring, const std::string& title, const TextTable& texts);
// The report of the pinion running inside `ring`; interferenceDepth as the interference check
// found it (-1 not checked, -1e9 nothing near).
std::string InternalPairReport(const GearData& pinion, const GearData& ring, const MeshData& mesh,
                               double interferenceDepth, const TextTable& texts);
