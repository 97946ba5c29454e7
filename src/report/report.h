// The texts of the calculation report: plain functions of the gear records and the mesh.
#pragma once

#include <string>

#include "geometry/gear_data.h"
#include "geometry/pair_geometry.h"

struct TextTable;

// The data block of one external gear; every line ends in CR LF.
std::string GearDataBlock(const GearData& gear, const std::string& title, const TextTable& texts);
// The report of the external pair gear1 / gear2 meshing as `mesh` describes.
std::string PairReport(const GearData& gear1, const GearData& gear2, const MeshData& mesh,
                       const TextTable& texts);
