// The report box: the calculation report of whatever the view shows.
#include "app/refresh_report.h"

#include <string>

#include "app/strength_window.h"
#include "base/check.h"
#include "report/report.h"
#include "texts/text_table.h"

void RefreshReport(AppState& state) {
    DENTARO_CHECK(state.texts != nullptr, "the report needs the texts of the build");
    const TextTable& texts = *state.texts;
    std::string text;
    switch (state.viewMode) {
        case ViewMode::Pair:
            text = PairReport(state.gear1, state.gear2, state.pairMesh, texts);
            break;
        case ViewMode::Single:
            text = GearDataBlock(state.gear1, texts(TextId::kRepGearTitle), texts);
            break;
        case ViewMode::Rack:
            text = RackPairReport(state.gear1, state.rack, state.rackMesh, texts);
            break;
        case ViewMode::Internal:
            text = InternalPairReport(state.gear1, state.ring, state.internalMesh,
                                      state.interferenceDepth, texts);
            break;
        case ViewMode::None:
            break;
    }
    state.ui.SetText(ctl::kReport, text);
    // The strength window rates the same records (nothing happens while it is hidden).
    BuildStrengthReport(state);
}
