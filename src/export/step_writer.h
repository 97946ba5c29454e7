// The STEP file of an export (ISO 10303-21, AP214 "AUTOMOTIVE_DESIGN", millimetres): one closed
// B-rep solid per gear.
#pragma once

#include <cstdint>
#include <string>

#include "export/export_placement.h"

struct TextTable;

// The local date and time written into the file header.
struct StepTimestamp {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

enum class StepResult {
    Written,
    NoClosedSolid,  // a bore, keyway, hub or rim cuts into the teeth (SolidObstacleOf)
    TooLarge,       // more control points than kStepMaxPoints: the helix twists too far
    NotFinite,      // the geometry holds a number that is not finite
    WriteFailed,    // the file could not be created or written completely
};

// Above this many control points of the side faces the file is not built: some hundreds of
// megabytes that no CAD program would open in reasonable time.
inline constexpr int64_t kStepMaxPoints = 4000000;

// The whole text of the STEP file for `path` (its name, without folder and extension, names
// the product). Returns Written with the text in `out`, or why no file can be made.
StepResult BuildStepText(const std::string& path, const ExportPlacement& placement,
                         const TextTable& texts, const StepTimestamp& now, std::string& out);

// Builds the text and writes it to `path` through a temporary file beside it, so that a failed
// write leaves no half file under the name; `error` receives the reason of any other result.
StepResult WriteStepFile(const std::string& path, const ExportPlacement& placement,
                         const TextTable& texts, const StepTimestamp& now, std::string* error);

// The product name of a file path: the name after the last "/" or "\", without the text after
// its last "." when that point is not the last character and no blank follows it.
std::string StepProductName(const std::string& path);
