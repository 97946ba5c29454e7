// The DXF drawing of an export: release AC1009 in millimetres, the closed tooth outlines, bores
// with their keyway notch, hub and rim circles, and the pitch circles (a rack's pitch line).
#pragma once

#include <string>

#include "export/export_placement.h"

struct TextTable;

// The whole DXF text. False (with `out` empty) when a coordinate is not a finite number.
bool BuildDxfText(const ExportPlacement& placement, const TextTable& texts, std::string& out);

// Builds the text and writes it to `path` through a temporary file beside it, so that a failed
// write leaves no half file under the name. False when the drawing cannot be made or the file
// not written; `error` then receives the reason of a failed write.
bool WriteDxfFile(const std::string& path, const ExportPlacement& placement, const TextTable& texts,
                  std::string* error);
