// The event loop's handlers: the modified rule, the routing table of control events,
// menu items, close requests and the animation timer.
#include <cmath>

#include "app/app.h"
#include "app/export_dispatch.h"
#include "app/field_ranges.h"
#include "app/hub_window.h"
#include "app/platform.h"
#include "app/project_io.h"
#include "app/refresh_view.h"
#include "app/result_list.h"
#include "app/strength_window.h"
#include "app/tab_updates.h"
#include "base/units.h"
#include "texts/text_table.h"

namespace {

// Which events a route takes.
enum class On { Change, Any, ChangeOrClick, Mouse };
// A route guarded by a tab runs only while that tab is the active one.
constexpr int kAnyTab = -1;

using Handler = void (*)(AppState&, const ControlEvent&);

struct Route {
    int id;
    On on;
    int tab;
    Handler handler;
};

GearTab ActiveTab(const AppState& state) {
    return static_cast<GearTab>(state.ui.Get(ctl::kTabs).state);
}

void ClearResult(AppState& state) {
    state.viewMode = ViewMode::None;
    state.ui.SetText(ctl::kReport, "");
    BuildStrengthReport(state);
    RefreshView(state);
}

// Sets up the tab shown from its own inputs and chosen row, and draws it fitted.
void DrawShownTab(AppState& state) {
    switch (ActiveTab(state)) {
        case GearTab::Single:
            UpdateSingleTab(state, true);
            break;
        case GearTab::Rack:
            UpdateRackTab(state, true);
            break;
        case GearTab::Pair:
            if (state.pairSel >= 0) {
                UpdatePairTab(state, true);
            } else {
                ClearResult(state);
            }
            break;
        case GearTab::Internal:
            if (state.internalSel >= 0) {
                UpdateInternalTab(state, true);
            } else {
                ClearResult(state);
            }
            break;
    }
}

void SwitchTab(AppState& state, const ControlEvent&) {
    state.rotationAngle = 0.0;
    MarkModified(state);
    if (ActiveTab(state) == GearTab::Internal && state.internalSel < 0) {
        // The first visit searches on the tab's inputs and applies the first row.
        SearchInternalModules(state, false);
        if (!state.internalRows.empty()) {
            state.ui.SetState(ctl::kInternalList, 0);
            ApplyInternalRow(state, 0);
        } else {
            ClearResult(state);
        }
        return;
    }
    DrawShownTab(state);
}

void OnPairField(AppState& state, const ControlEvent&) {
    UpdatePairTab(state, false);
}

// A row applied on a tab that is not shown (a script may click a button of a hidden page)
// sets up that tab's gears in the shared gear records: the tab shown is set up and drawn
// again, so that the drawing and the report stay those of the tab the user sees.
void RedrawShownTab(AppState& state, GearTab applied) {
    if (ActiveTab(state) != applied) {
        DrawShownTab(state);
    }
}

void OnCalculatePairModules(AppState& state, const ControlEvent&) {
    SearchPairModules(state);
    if (!state.pairRows.empty()) {
        state.ui.SetState(ctl::kPairList, 0);
        ApplyPairRow(state, 0);
        RedrawShownTab(state, GearTab::Pair);
    } else if (ActiveTab(state) == GearTab::Pair) {
        // The pair shown was one of the rows just cleared: it goes with them, as when a
        // project's pair is not found again, rather than stay on screen without a row.
        ClearResult(state);
    }
}

void OnPairList(AppState& state, const ControlEvent&) {
    const int64_t index = state.ui.Get(ctl::kPairList).state;
    if (index >= 0 && index != state.pairSel) {
        ApplyPairRow(state, index);
        RedrawShownTab(state, GearTab::Pair);
        MarkModified(state);
    }
}

void OnSingleField(AppState& state, const ControlEvent& event) {
    // Module, teeth, pressure angle, helix angle and hand change the size: refit.
    const int id = event.id;
    const bool fit = !(id == ctl::kSingleShift || id == ctl::kSingleFaceWidth ||
                       id == ctl::kSingleAllowance || id == ctl::kSingleBore);
    UpdateSingleTab(state, fit);
}

void OnRackField(AppState& state, const ControlEvent& event) {
    // Module, teeth, rack teeth and rack height change the size of the drawing: refit.
    const int id = event.id;
    const bool fit = id == ctl::kRackModule || id == ctl::kRackPinionTeeth ||
                     id == ctl::kRackTeeth || id == ctl::kRackHeight;
    UpdateRackTab(state, fit);
}

void OnInternalField(AppState& state, const ControlEvent&) {
    UpdateInternalTab(state, false);
}

void OnCalculateInternalModules(AppState& state, const ControlEvent&) {
    SearchInternalModules(state, false);
    if (!state.internalRows.empty()) {
        state.ui.SetState(ctl::kInternalList, 0);
        ApplyInternalRow(state, 0);
        RedrawShownTab(state, GearTab::Internal);
        MarkModified(state);
    } else if (ActiveTab(state) == GearTab::Internal) {
        ClearResult(state);
    }
}

void OnInternalList(AppState& state, const ControlEvent&) {
    const int64_t index = state.ui.Get(ctl::kInternalList).state;
    if (index >= 0 && index != state.internalSel) {
        ApplyInternalRow(state, index);
        RedrawShownTab(state, GearTab::Internal);
        MarkModified(state);
    }
}

void OnOpen(AppState& state, const ControlEvent&) {
    OpenProject(state);
}
void OnSave(AppState& state, const ControlEvent&) {
    SaveProject(state, false);
}
void OnSaveAs(AppState& state, const ControlEvent&) {
    SaveProject(state, true);
}

void OnRotate(AppState& state, const ControlEvent&) {
    state.timerRunning = state.ui.Get(ctl::kRotate).state != 0;
}

void OnRedraw(AppState& state, const ControlEvent&) {
    RefreshView(state);
}
void OnHelpButton(AppState& state, const ControlEvent&) {
    const TextTable& texts = *state.texts;
    const int item = state.platform->ShowPopupMenu(
        {{kMenuUserGuide, texts(TextId::kMenuUserGuide)}, {kMenuAbout, texts(TextId::kMenuAbout)}});
    if (item >= 0) {
        HandleMenuItem(state, item);
    }
}
void OnHubButton(AppState& state, const ControlEvent&) {
    OpenHubDialog(state);
}
void OnHubClose(AppState& state, const ControlEvent&) {
    HandleCloseRequest(state, kHubWindow);
}
void OnHubField(AppState& state, const ControlEvent&) {
    UpdateActiveTab(state);
}
void OnExportDxf(AppState& state, const ControlEvent&) {
    RunExport(state, ExportFormat::Dxf);
}
void OnExportStep(AppState& state, const ControlEvent&) {
    RunExport(state, ExportFormat::Step);
}
void OnExportStl(AppState& state, const ControlEvent&) {
    RunExport(state, ExportFormat::Stl);
}
void OnCanvas(AppState& state, const ControlEvent& event) {
    HandleCanvasEvent(state, event);
}
void OnStrengthButton(AppState& state, const ControlEvent&) {
    OpenStrengthDialog(state);
}
void OnStrengthClose(AppState& state, const ControlEvent&) {
    HandleCloseRequest(state, kStrengthWindow);
}
void OnStrengthLoadChoice(AppState& state, const ControlEvent&) {
    SwitchLoadKind(state);
}
void OnStrengthInput(AppState& state, const ControlEvent&) {
    BuildStrengthReport(state);
}
void OnMaterial(AppState& state, const ControlEvent& event) {
    ApplyMaterialToFields(state, event.id == ctl::kStrengthMaterial1 ? 0 : 1);
    BuildStrengthReport(state);
}
void OnMaterialValue(AppState& state, const ControlEvent& event) {
    const int id = event.id;
    const bool gear1 = id == ctl::kStrengthSigmaHlim1 || id == ctl::kStrengthSigmaFlim1 ||
                       id == ctl::kStrengthE1 || id == ctl::kStrengthNu1;
    MarkCustomMaterial(state, gear1 ? 0 : 1);
    BuildStrengthReport(state);
}
void OnShaftMaterial(AppState& state, const ControlEvent&) {
    ApplyShaftMaterial(state);
    BuildStrengthReport(state);
}
void OnShaftValue(AppState& state, const ControlEvent&) {
    MarkCustomShaftMaterial(state);
    BuildStrengthReport(state);
}
void OnCopyStrengthReport(AppState& state, const ControlEvent&) {
    CopyStrengthReport(state);
}

constexpr int kPairTab = static_cast<int>(GearTab::Pair);
constexpr int kSingleTab = static_cast<int>(GearTab::Single);
constexpr int kRackTab = static_cast<int>(GearTab::Rack);
constexpr int kInternalTab = static_cast<int>(GearTab::Internal);

// One row per control that does something; a control without a row does nothing.
constexpr Route kRoutes[] = {
    {ctl::kTabs, On::Change, kAnyTab, SwitchTab},
    {ctl::kPairHand, On::Change, kPairTab, OnPairField},
    {ctl::kPairX1, On::Change, kPairTab, OnPairField},
    {ctl::kPairFaceWidth, On::Change, kPairTab, OnPairField},
    {ctl::kPairBacklash, On::Change, kPairTab, OnPairField},
    {ctl::kPairBore1, On::Change, kPairTab, OnPairField},
    {ctl::kPairBore2, On::Change, kPairTab, OnPairField},
    {ctl::kPairCalculate, On::Any, kAnyTab, OnCalculatePairModules},
    {ctl::kPairList, On::ChangeOrClick, kAnyTab, OnPairList},
    {ctl::kSingleModule, On::Change, kSingleTab, OnSingleField},
    {ctl::kSingleTeeth, On::Change, kSingleTab, OnSingleField},
    {ctl::kSingleShift, On::Change, kSingleTab, OnSingleField},
    {ctl::kSinglePressureAngle, On::Change, kSingleTab, OnSingleField},
    {ctl::kSingleBeta, On::Change, kSingleTab, OnSingleField},
    {ctl::kSingleHand, On::Change, kSingleTab, OnSingleField},
    {ctl::kSingleFaceWidth, On::Change, kSingleTab, OnSingleField},
    {ctl::kSingleAllowance, On::Change, kSingleTab, OnSingleField},
    {ctl::kSingleBore, On::Change, kSingleTab, OnSingleField},
    {ctl::kRackModule, On::Change, kRackTab, OnRackField},
    {ctl::kRackPinionTeeth, On::Change, kRackTab, OnRackField},
    {ctl::kRackShift, On::Change, kRackTab, OnRackField},
    {ctl::kRackPressureAngle, On::Change, kRackTab, OnRackField},
    {ctl::kRackBeta, On::Change, kRackTab, OnRackField},
    {ctl::kRackHand, On::Change, kRackTab, OnRackField},
    {ctl::kRackFaceWidth, On::Change, kRackTab, OnRackField},
    {ctl::kRackPinionBore, On::Change, kRackTab, OnRackField},
    {ctl::kRackBacklash, On::Change, kRackTab, OnRackField},
    {ctl::kRackTeeth, On::Change, kRackTab, OnRackField},
    {ctl::kRackHeight, On::Change, kRackTab, OnRackField},
    {ctl::kInternalHand, On::Change, kInternalTab, OnInternalField},
    {ctl::kInternalX1, On::Change, kInternalTab, OnInternalField},
    {ctl::kInternalFaceWidth, On::Change, kInternalTab, OnInternalField},
    {ctl::kInternalBacklash, On::Change, kInternalTab, OnInternalField},
    {ctl::kInternalPinionBore, On::Change, kInternalTab, OnInternalField},
    {ctl::kInternalRingRim, On::Change, kInternalTab, OnInternalField},
    {ctl::kInternalShortenRingTip, On::Any, kInternalTab, OnInternalField},
    {ctl::kInternalCalculate, On::Any, kAnyTab, OnCalculateInternalModules},
    {ctl::kInternalList, On::ChangeOrClick, kAnyTab, OnInternalList},
    {ctl::kOpen, On::Any, kAnyTab, OnOpen},
    {ctl::kSave, On::Any, kAnyTab, OnSave},
    {ctl::kSaveAs, On::Any, kAnyTab, OnSaveAs},
    {ctl::kRotate, On::Any, kAnyTab, OnRotate},
    {ctl::kLineOfAction, On::Any, kAnyTab, OnRedraw},
    {ctl::kHelp, On::Any, kAnyTab, OnHelpButton},
    {ctl::kHubButton, On::Any, kAnyTab, OnHubButton},
    {ctl::kExportDxf, On::Any, kAnyTab, OnExportDxf},
    {ctl::kExportStep, On::Any, kAnyTab, OnExportStep},
    {ctl::kExportStl, On::Any, kAnyTab, OnExportStl},
    {ctl::kCanvas, On::Mouse, kAnyTab, OnCanvas},
    {ctl::kStrength, On::Any, kAnyTab, OnStrengthButton},
    {ctl::kStrengthLoadChoice, On::Change, kAnyTab, OnStrengthLoadChoice},
    {ctl::kStrengthLoadValue, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthSpeed, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthApplicationFactor, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthLife, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthAccuracy, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthFinish, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthLubrication, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthMinSH, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthMinSF, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthKeyCount, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthKeyLength, On::Change, kAnyTab, OnStrengthInput},
    {ctl::kStrengthMaterial1, On::Change, kAnyTab, OnMaterial},
    {ctl::kStrengthMaterial2, On::Change, kAnyTab, OnMaterial},
    {ctl::kStrengthSigmaHlim1, On::Change, kAnyTab, OnMaterialValue},
    {ctl::kStrengthSigmaFlim1, On::Change, kAnyTab, OnMaterialValue},
    {ctl::kStrengthE1, On::Change, kAnyTab, OnMaterialValue},
    {ctl::kStrengthNu1, On::Change, kAnyTab, OnMaterialValue},
    {ctl::kStrengthSigmaHlim2, On::Change, kAnyTab, OnMaterialValue},
    {ctl::kStrengthSigmaFlim2, On::Change, kAnyTab, OnMaterialValue},
    {ctl::kStrengthE2, On::Change, kAnyTab, OnMaterialValue},
    {ctl::kStrengthNu2, On::Change, kAnyTab, OnMaterialValue},
    {ctl::kStrengthShaftMaterial, On::Change, kAnyTab, OnShaftMaterial},
    {ctl::kStrengthTauPermissible, On::Change, kAnyTab, OnShaftValue},
    {ctl::kStrengthShaftYield, On::Change, kAnyTab, OnShaftValue},
    {ctl::kStrengthCopyReport, On::Any, kAnyTab, OnCopyStrengthReport},
    {ctl::kStrengthClose, On::Any, kAnyTab, OnStrengthClose},
    {ctl::kHubClose, On::Any, kAnyTab, OnHubClose},
    {ctl::kHubKeyway1, On::Change, kAnyTab, OnHubField},
    {ctl::kHubKeyWidth1, On::Change, kAnyTab, OnHubField},
    {ctl::kHubKeyDepth1, On::Change, kAnyTab, OnHubField},
    {ctl::kHubChoice1, On::Change, kAnyTab, OnHubField},
    {ctl::kHubDiameter1, On::Change, kAnyTab, OnHubField},
    {ctl::kHubLength1, On::Change, kAnyTab, OnHubField},
    {ctl::kHubKeyway2, On::Change, kAnyTab, OnHubField},
    {ctl::kHubKeyWidth2, On::Change, kAnyTab, OnHubField},
    {ctl::kHubKeyDepth2, On::Change, kAnyTab, OnHubField},
    {ctl::kHubChoice2, On::Change, kAnyTab, OnHubField},
    {ctl::kHubDiameter2, On::Change, kAnyTab, OnHubField},
    {ctl::kHubLength2, On::Change, kAnyTab, OnHubField},
};

bool Accepts(On on, EventKind kind) {
    switch (on) {
        case On::Change:
            return kind == EventKind::Change;
        case On::Any:
            return kind == EventKind::Change || kind == EventKind::Click;
        case On::ChangeOrClick:
            return kind == EventKind::Change || kind == EventKind::Click;
        case On::Mouse:
            return kind == EventKind::MouseEnter || kind == EventKind::MouseDown ||
                   kind == EventKind::MouseMove || kind == EventKind::MouseUp ||
                   kind == EventKind::Wheel || kind == EventKind::DoubleClick;
    }
    return false;
}

void ApplyModifiedRule(AppState& state, const ControlEvent& event) {
    if (state.projectControls.count(event.id) == 0 || !state.ui.Has(event.id)) {
        return;
    }
    const ControlKind kind = state.ui.Get(event.id).kind;
    if (event.kind == EventKind::Change || kind == ControlKind::Check ||
        kind == ControlKind::Slider) {
        MarkModified(state);
    }
}

}  // namespace

void HandleControlEvent(AppState& state, const ControlEvent& event) {
    // A typed input is checked against its range first. A refused one is marked and changes
    // nothing: the last valid design stays, and later updates read the field's last accepted
    // text until it is corrected.
    const bool accepted = event.kind != EventKind::Change || CheckField(state, event.id);
    ApplyModifiedRule(state, event);
    if (!accepted) {
        return;
    }
    for (const Route& route : kRoutes) {
        if (event.id != route.id || !Accepts(route.on, event.kind)) {
            continue;
        }
        if (route.tab != kAnyTab && static_cast<int>(ActiveTab(state)) != route.tab) {
            return;
        }
        route.handler(state, event);
        return;
    }
}

void HandleMenuItem(AppState& state, int item) {
    switch (item) {
        case kMenuUserGuide:
            ShowHelp(state);
            break;
        case kMenuAbout:
            ShowAbout(state);
            break;
        case kMenuOpen:
            OpenProject(state);
            break;
        case kMenuSave:
            SaveProject(state, false);
            break;
        default:
            break;
    }
}

void HandleCloseRequest(AppState& state, int window) {
    switch (window) {
        case kMainWindow:
            // Unsaved changes are offered for saving first; Cancel keeps the program open.
            if (ConfirmDiscard(state)) {
                state.quitRequested = true;
            }
            break;
        case kStrengthWindow:
            CloseStrengthDialog(state);
            break;
        case kHubWindow:
            CloseHubDialog(state);
            break;
        default:
            break;
    }
}

void HandleTimerTick(AppState& state) {
    if (state.viewMode == ViewMode::None) {
        return;
    }
    const double speed = static_cast<double>(state.ui.Get(ctl::kSpeed).state);
    state.rotationAngle += 0.05 * speed * kDegree;
    if (state.rotationAngle > 2.0 * kPi) {
        state.rotationAngle -= 2.0 * kPi;
    }
    RefreshView(state);
}
