// The tab updates of the Single, Pair, Rack and Internal tabs: the design to gears, then
// report and drawing.
#include "app/tab_updates.h"

#include <utility>

#include "app/app.h"
#include "app/hub_window.h"
#include "app/refresh_report.h"
#include "app/refresh_view.h"
#include "design/design_updates.h"
#include "format/format.h"
#include "texts/text_table.h"

namespace {

// Copies the module, both tooth counts, the helix angle and the shift of the chosen search row.
AppliedRow AppliedRowOf(const ModuleRow& row) {
    return {row.module, row.z1, row.z2, row.beta, row.shift};
}

// The view shows the tab's gears, fitted when asked or when the view showed another tab.
void ShowTab(AppState& state, ViewMode mode, bool fit) {
    // Entering Single or Rack from another view always fits the view. Pair and Internal keep the
    // current framing unless `fit` asks for a fit.
    if (state.viewMode != mode && mode != ViewMode::Pair && mode != ViewMode::Internal) {
        fit = true;
    }
    state.viewMode = mode;
    if (fit) {
        FitCurrentView(state);
    }
    // The report is refreshed before the view is redrawn.
    RefreshReport(state);
    RefreshView(state);
}

}  // namespace

void UpdateSingleTab(AppState& state, bool fit) {
    const Design& design = state.design;
    // Outside the drawable limits the last valid gear stays on screen, without a message.
    if (!SingleIsDrawable(design.single)) {
        return;
    }
    // gear1 is moved into the update and taken back from its result, so state.gear1 holds its new
    // value only from the next line on.
    SingleResult result =
        UpdateSingle(design.single, design.hub[0], std::move(state.gear1), *state.texts);
    state.gear1 = std::move(result.gear);
    ShowHubEcho(state, result.echo, 0);
    ShowTab(state, ViewMode::Single, fit);
}

void UpdatePairTab(AppState& state, bool fit) {
    // An out-of-range selection, including -1, leaves the gears, the view and the report
    // unchanged.
    if (state.pairSel < 0 || state.pairSel >= static_cast<int64_t>(state.pairRows.size())) {
        return;
    }
    const ModuleRow row = state.pairRows[static_cast<size_t>(state.pairSel)];
    const Design& design = state.design;
    // The centre distance and the shift sum are stored for later use; BuildStrengthReport reads
    // pairCentreDistance.
    state.pairCentreDistance = design.pair.centreDistance.value;
    state.pairShiftSum = row.shift;
    PairResult result = UpdatePair(design.pair, AppliedRowOf(row), design.hub,
                                   std::move(state.gear1), std::move(state.gear2), *state.texts);
    // Shows the computed x2 with four decimals.
    state.ui.SetText(ctl::kPairX2Label,
                     (*state.texts)(TextId::kLblX2Prefix) + FormatFixed(result.x2, 4));
    state.gear1 = std::move(result.gear1);
    state.gear2 = std::move(result.gear2);
    // The strength report takes the pair's contact ratio from this mesh.
    state.pairMesh = result.mesh;
    ShowHubEcho(state, result.echo[0], 0);
    ShowHubEcho(state, result.echo[1], 1);
    ShowTab(state, ViewMode::Pair, fit);
}

void UpdateRackTab(AppState& state, bool fit) {
    const Design& design = state.design;
    // Outside the drawable limits, the last rack and pinion stay on screen.
    if (!RackIsDrawable(design.rack)) {
        return;
    }
    RackResult result = UpdateRack(design.rack, design.hub[0], std::move(state.gear1),
                                   std::move(state.rack), *state.texts);
    state.gear1 = std::move(result.pinion);
    state.rack = std::move(result.rack);
    state.rackMesh = result.mesh;
    ShowHubEcho(state, result.echo, 0);
    ShowTab(state, ViewMode::Rack, fit);
}

void UpdateInternalTab(AppState& state, bool fit) {
    if (state.internalSel < 0 ||
        state.internalSel >= static_cast<int64_t>(state.internalRows.size())) {
        // As for the pair, an out-of-range selection changes nothing.
        return;
    }
    const ModuleRow row = state.internalRows[static_cast<size_t>(state.internalSel)];
    const Design& design = state.design;
    state.internalCentreDistance = design.internal.centreDistance.value;
    state.internalShiftDiff = row.shift;
    InternalResult result =
        UpdateInternal(design.internal, AppliedRowOf(row), design.hub[0], std::move(state.gear1),
                       std::move(state.ring), *state.texts);
    state.ui.SetText(ctl::kInternalX2Label,
                     (*state.texts)(TextId::kLblX2Prefix) + FormatFixed(result.x2, 4));
    state.gear1 = std::move(result.pinion);
    state.ring = std::move(result.ring);
    // The interference depth and the mesh are kept for later reading; the strength report uses
    // internalMesh.
    state.interferenceDepth = result.interferenceDepth;
    state.internalMesh = result.mesh;
    ShowHubEcho(state, result.echo, 0);
    ShowTab(state, ViewMode::Internal, fit);
}

// Always passes fit as false. ShowTab still fits when the view moves from another mode to Single
// or Rack.
void UpdateActiveTab(AppState& state) {
    switch (state.design.tab) {
        case GearTab::Pair:
            UpdatePairTab(state, false);
            break;
        case GearTab::Single:
            UpdateSingleTab(state, false);
            break;
        case GearTab::Rack:
            UpdateRackTab(state, false);
            break;
        case GearTab::Internal:
            UpdateInternalTab(state, false);
            break;
    }
}
