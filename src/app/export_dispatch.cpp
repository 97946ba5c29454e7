// The export command: choice, default name, file dialog, placement as shown, the writer and
// its messages.
#include "app/export_dispatch.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/app.h"
#include "app/platform.h"
#include "app/view_gears.h"
#include "export/dxf_writer.h"
#include "export/solid_rule.h"
#include "export/step_tooth_body.h"
#include "export/step_writer.h"
#include "export/stl_writer.h"
#include "format/format.h"
#include "geometry/placement.h"
#include "texts/text_table.h"

namespace {

// The tooth numbers in a file name are whole numbers.
std::string Teeth(const GearData& gear) {
    return FormatInteger(gear.z);
}

const GearData* SecondRecord(const AppState& state) {
    switch (state.viewMode) {
        case ViewMode::Pair:
            return &state.gear2;
        case ViewMode::Rack:
            return &state.rack;
        case ViewMode::Internal:
            return &state.ring;
        default:
            return nullptr;
    }
}

bool SomethingToExport(const AppState& state) {
    if (state.viewMode == ViewMode::None || state.gear1.valid == 0) {
        return false;
    }
    const GearData* second = SecondRecord(state);
    return second == nullptr || second->valid != 0;
}

ExportChoice ChoiceShown(const AppState& state) {
    if (state.viewMode == ViewMode::Single) {
        return ExportChoice::Gear1;
    }
    const int64_t entry = state.design.view.exportChoice;
    return entry == 1 ? ExportChoice::Gear1 : entry == 2 ? ExportChoice::Gear2 : ExportChoice::Both;
}

void Show(AppState& state, const std::string& text, MessageIcon icon,
          const std::string& detail = "") {
    state.platform->ShowMessage((*state.texts)(TextId::kMessageTitle), text, icon, detail);
}

// The records the export writes, at the point density of the format: gear 1 (or the pinion)
// and the mate of the design shown, or only the one chosen. The pointers may point into the
// copies, so the record stays where it was filled.
struct ExportRecords {
    ExportRecords() = default;
    ExportRecords(const ExportRecords&) = delete;
    ExportRecords& operator=(const ExportRecords&) = delete;

    std::optional<GearData> gear1Copy;  // DXF: regenerated with four times the points
    std::optional<GearData> secondCopy;
    const GearData* gear1 = nullptr;
    const GearData* second = nullptr;
};

// DXF draws the outlines with four times the points of the view, on copies, so that the view
// keeps its own; STEP takes the records as they are. False when a copy cannot be generated.
bool TakeRecords(const AppState& state, ExportFormat format, ExportChoice choice,
                 ExportRecords& records) {
    const bool needsGear1 = choice != ExportChoice::Gear2;
    const bool needsSecond = choice != ExportChoice::Gear1 && SecondRecord(state) != nullptr;
    if (format == ExportFormat::Dxf) {
        if (needsGear1) {
            records.gear1Copy = ViewGearAtDensity(state, 1, 4);
            if (!records.gear1Copy) {
                return false;
            }
            records.gear1 = &*records.gear1Copy;
        }
        if (needsSecond) {
            records.secondCopy = ViewGearAtDensity(state, 2, 4);
            if (!records.secondCopy) {
                return false;
            }
            records.second = &*records.secondCopy;
        }
    } else {
        records.gear1 = needsGear1 ? &state.gear1 : nullptr;
        records.second = needsSecond ? SecondRecord(state) : nullptr;
    }
    return records.gear1 != nullptr || records.second != nullptr;
}

StepTimestamp Timestamp(Platform& platform) {
    const LocalDateTime now = platform.Now();
    return {now.year, now.month, now.day, now.hour, now.minute, now.second};
}

// A gear whose bore, keyway or hub reaches into the teeth, or a ring whose rim is too thin,
// has no closed solid, neither in STEP nor as an STL mesh: refused with its reason.
bool CheckClosable(AppState& state, const std::vector<const GearData*>& gears) {
    const TextTable& texts = *state.texts;
    for (const GearData* gear : gears) {
        const SolidObstacle obstacle = SolidObstacleOf(*gear);
        if (obstacle != SolidObstacle::None) {
            Show(state, Fill(texts(TextId::kExportNoClosedSolid), {Teeth(*gear)}),
                 MessageIcon::Warning, SolidObstacleText(*gear, obstacle, texts));
            return false;
        }
    }
    return true;
}

// STEP refuses, before any dialog, a design of which no closed solid or no file of sensible
// size can be made.
bool CheckSolids(AppState& state, const std::vector<const GearData*>& gears) {
    const TextTable& texts = *state.texts;
    if (!CheckClosable(state, gears)) {
        return false;
    }
    int64_t points = 0;
    for (const GearData* gear : gears) {
        points += StepToothBodyPoints(*gear);
    }
    if (points > kStepMaxPoints) {
        Show(state, texts(TextId::kExportTooLarge), MessageIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace

std::string DefaultExportName(const AppState& state, ExportChoice choice) {
    const TextTable& texts = *state.texts;
    const GearData& g1 = state.gear1;
    auto name = [&](TextId prefix, const GearData& gear) {
        return texts(prefix) + FormatModule(gear.mn) + "_z" + Teeth(gear);
    };
    switch (state.viewMode) {
        case ViewMode::Pair:
            if (choice == ExportChoice::Gear1) {
                return name(TextId::kExportNameGear1, g1);
            }
            if (choice == ExportChoice::Gear2) {
                return name(TextId::kExportNameGear2, state.gear2);
            }
            return name(TextId::kExportNamePair, g1) + "-" + Teeth(state.gear2);
        case ViewMode::Rack:
            if (choice == ExportChoice::Gear1) {
                return name(TextId::kExportNamePinion, g1);
            }
            if (choice == ExportChoice::Gear2) {
                // A rack counts its teeth n.
                return texts(TextId::kExportNameRack) + FormatModule(state.rack.mn) + "_n" +
                       Teeth(state.rack);
            }
            return name(TextId::kExportNamePinionRack, g1);
        case ViewMode::Internal:
            if (choice == ExportChoice::Gear1) {
                return name(TextId::kExportNamePinion, g1);
            }
            if (choice == ExportChoice::Gear2) {
                return name(TextId::kExportNameRing, state.ring);
            }
            return name(TextId::kExportNameInternal, g1) + "-" + Teeth(state.ring);
        case ViewMode::Single:
        case ViewMode::None:
            break;
    }
    return name(TextId::kExportNameSingle, g1);
}

ExportPlacement ExportPlacementFor(const AppState& state, ExportChoice choice,
                                   const GearData& gear1, const GearData* second) {
    ExportPlacement placement;
    if (choice == ExportChoice::Gear1 || second == nullptr) {
        placement.recA = &gear1;
        return placement;
    }
    if (choice == ExportChoice::Gear2) {
        placement.recA = second;
        return placement;
    }
    // Both together, at the angles and positions the view draws them at. The writers stand
    // the first record at the origin: the ring of an internal pair, gear 1 otherwise.
    const bool internal = state.viewMode == ViewMode::Internal;
    const GearPlacement placed = PlaceGears(
        state.viewMode, &gear1, second,
        internal ? state.internalCentreDistance : state.pairCentreDistance, state.rotationAngle);
    if (placed.second.gear == nullptr) {
        placement.recA = &gear1;
        return placement;
    }
    const PlacedGear& first = internal ? placed.second : placed.gear1;
    const PlacedGear& other = internal ? placed.gear1 : placed.second;
    placement.recA = first.gear;
    placement.angleA = first.frame.angle;
    placement.recB = other.gear;
    placement.xB = other.frame.origin.x;
    placement.yB = other.frame.origin.y;
    placement.angleB = other.frame.angle;
    return placement;
}

ExportOutcome RunExport(AppState& state, ExportFormat format) {
    const TextTable& texts = *state.texts;
    // The tolerance field is read for every format; only STL uses it.
    const double tolerance = state.design.view.stlTolerance.value;
    if (format == ExportFormat::Stl && !(tolerance >= 0.0001 && tolerance <= 1.0)) {
        Show(state, texts(TextId::kExportToleranceRange), MessageIcon::Warning);
        return ExportOutcome::Refused;
    }
    if (!SomethingToExport(state)) {
        Show(state, texts(TextId::kExportNothing), MessageIcon::Warning);
        return ExportOutcome::Refused;
    }
    const ExportChoice choice = ChoiceShown(state);
    ExportRecords records;
    if (!TakeRecords(state, format, choice, records)) {
        Show(state, texts(TextId::kExportNothing), MessageIcon::Warning);
        return ExportOutcome::Refused;
    }
    std::vector<const GearData*> gears;
    for (const GearData* gear : {records.gear1, records.second}) {
        if (gear != nullptr) {
            gears.push_back(gear);
        }
    }
    if (format == ExportFormat::Step && !CheckSolids(state, gears)) {
        return ExportOutcome::Refused;
    }
    // The STL mesh is the same closed solid: one that cannot be made is refused before the
    // file dialog with its reason, not reported afterwards as a file that could not be written.
    if (format == ExportFormat::Stl && !CheckClosable(state, gears)) {
        return ExportOutcome::Refused;
    }

    const bool dxf = format == ExportFormat::Dxf;
    const bool stl = format == ExportFormat::Stl;
    const std::string extension = dxf ? "dxf" : stl ? "stl" : "stp";
    std::string path =
        state.platform->AskSaveFile(texts(TextId::kExportDialogTitle),
                                    texts(dxf   ? TextId::kExportFilterDxf
                                          : stl ? TextId::kExportFilterStl
                                                : TextId::kExportFilterStep),
                                    DefaultExportName(state, choice) + "." + extension);
    if (path.empty()) {
        return ExportOutcome::Cancelled;
    }
    if (std::filesystem::path(path).extension().empty()) {
        path += "." + extension;
    }

    // Gear 2 alone needs no gear 1: the placement then takes only the mate.
    const GearData& gear1 = records.gear1 != nullptr ? *records.gear1 : state.gear1;
    const ExportPlacement placement = ExportPlacementFor(state, choice, gear1, records.second);
    std::string error;
    bool written = false;
    if (dxf) {
        written = WriteDxfFile(path, placement, texts, &error);
    } else if (stl) {
        const int64_t n = WriteStlFile(path, tolerance, placement, texts, &error);
        written = n >= 1;
        if (written) {
            const double kB = std::round((static_cast<double>(n) * 50.0 + 84.0) / 1024.0);
            Show(state,
                 Fill(texts(TextId::kExportStlWritten),
                      {FormatInteger(n), FormatInteger(static_cast<int64_t>(kB)),
                       FormatFixed(tolerance, 4)}),
                 MessageIcon::Information);
        }
    } else {
        written = WriteStepFile(path, placement, texts, Timestamp(*state.platform), &error) ==
                  StepResult::Written;
    }
    if (!written) {
        Show(state, Fill(texts(TextId::kExportWriteError), {path}), MessageIcon::Error, error);
        return ExportOutcome::Failed;
    }
    return ExportOutcome::Written;
}
