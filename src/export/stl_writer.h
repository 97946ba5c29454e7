// The STL file of an export: every gear of the placement as one closed triangle mesh that
// stays within the chord tolerance of the true shape, written as binary STL (millimetres).
#pragma once

#include <cstdint>
#include <string>

#include "export/export_placement.h"
#include "export/stl_mesh.h"

struct TextTable;

// The bytes of the binary STL file of the triangles: the 80-byte header naming the chord
// tolerance in the language of `texts`, the count, the facets.
std::string BuildStlBytes(const StlTriangleList& triangles, double tolerance,
                          const TextTable& texts);

// Meshes the gears of the placement and writes the file through a temporary file beside it.
// Returns the number of triangles written, 0 when nothing was written (`error` then tells why
// when the file could not be written).
int64_t WriteStlFile(const std::string& path, double tolerance, const ExportPlacement& placement,
                     const TextTable& texts, std::string* error);
