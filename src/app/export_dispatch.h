// The export command behind the buttons "Export DXF..." and "Export STEP...": which gears of
// the design shown are written, where they stand, the file name, and every message.
#pragma once

#include <string>

#include "app/app_state.h"
#include "export/export_placement.h"

enum class ExportFormat { Dxf = 0, Step = 1, Stl = 2 };
// The entries of the export drop-down of the main window.
enum class ExportChoice { Both = 0, Gear1 = 1, Gear2 = 2 };

enum class ExportOutcome {
    Written,
    Cancelled,  // the user closed the file dialog without a name
    Refused,    // nothing valid to export, or a tolerance or solid the format cannot take
    Failed,     // the file could not be written; the error was shown with its reason
};

// Runs the export of the design shown in `format`: asks for the file, writes it and shows
// every message itself.
ExportOutcome RunExport(AppState& state, ExportFormat format);

// The proposed file name, without extension, for the design shown and the choice (a single
// gear is always Gear1), e.g. "gear_m2.5_z20".
std::string DefaultExportName(const AppState& state, ExportChoice choice);

// Where the records `first` and `second` (gear 1 or the ring, and the mate) stand and how far
// they are turned: both together exactly as the view draws them at the current animation
// angle, a single gear unturned at the origin.
ExportPlacement ExportPlacementFor(const AppState& state, ExportChoice choice,
                                   const GearData& gear1, const GearData* second);
