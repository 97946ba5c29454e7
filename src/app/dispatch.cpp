// The event loop's handlers: the modified rule, the routing table of control events,
// menu items, close requests and the animation timer.
#include <cmath>

#include "app/app.h"
#include "app/design_inputs.h"
#include "app/export_dispatch.h"
#include "app/hub_window.h"
#include "app/platform.h"
#include "app/project_io.h"
#include "app/refresh_view.h"
#include "app/result_list.h"
#include "app/strength_window.h"
#include "app/tab_updates.h"
#include "base/units.h"
#include "design/design_fields.h"
#include "texts/text_table.h"

namespace {

// Which events a route takes: a change only, a change or a click, or the mouse.
enum class On { Change, Any, Mouse };
// A route guarded by a tab runs only while that tab is the active one.
enum class TabGuard { Any = -1, Pair = 0, Single = 1, Rack = 2, Internal = 3 };

using Handler = void (*)(AppState&, const ControlEvent&);

struct Route {
    int id;
    On on;
    TabGuard tab;
    Handler handler;  // nullptr: the control does nothing by itself
    bool refit;       // the change alters the size of the drawing: fit it again
};

GearTab ActiveTab(const AppState& state) {
    return state.design.tab;
}

bool RouteRefits(int id);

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
    state.design.tab = static_cast<GearTab>(state.ui.Get(ctl::kTabs).state);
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
    UpdateSingleTab(state, RouteRefits(event.id));
}

void OnRackField(AppState& state, const ControlEvent& event) {
    UpdateRackTab(state, RouteRefits(event.id));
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
void OnHubField(AppState& state, const ControlEvent& event) {
    // A keyway made custom takes the size the fields show (a DIN size shown until now), so
    // that what the user sees is what is cut; a refused text there is marked, as if typed.
    for (int i = 0; i < 2; ++i) {
        const HubGearControls& ids = kHubGearControls[i];
        if (event.id == ids.keyway && state.design.hub[i].keyway == KeywayKind::Custom) {
            TakeInput(state, ids.keyWidth);
            TakeInput(state, ids.keyDepth);
        }
    }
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

constexpr Handler NoRoute = nullptr;
constexpr bool Refit = true;
constexpr bool Keep = false;

// One row per control, from the table of all controls.
#define DENTARO_CONTROL(Name, id, window, kind, route, on, tab) \
    {id, On::on, TabGuard::tab, route, false},
#define DENTARO_INPUT(Name, id, window, kind, group, key, initial, unit, rule, min, max, member, \
                      route, on, tab, refit)                                                     \
    {id, On::on, TabGuard::tab, route, refit},
constexpr Route kRoutes[] = {
#include "design/fields.def"
};
#undef DENTARO_INPUT
#undef DENTARO_CONTROL

bool RouteRefits(int id) {
    for (const Route& route : kRoutes) {
        if (route.id == id) {
            return route.refit;
        }
    }
    return false;
}

bool Accepts(On on, EventKind kind) {
    switch (on) {
        case On::Change:
            return kind == EventKind::Change;
        case On::Any:
            return kind == EventKind::Change || kind == EventKind::Click;
        case On::Mouse:
            return kind == EventKind::MouseEnter || kind == EventKind::MouseDown ||
                   kind == EventKind::MouseMove || kind == EventKind::MouseUp ||
                   kind == EventKind::Wheel || kind == EventKind::DoubleClick;
    }
    return false;
}

void ApplyModifiedRule(AppState& state, const ControlEvent& event) {
    if (FindDesignField(event.id) == nullptr || !state.ui.Has(event.id)) {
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
    // A typed input is checked against its range and taken into the design first. A refused
    // one is marked and changes nothing: the design keeps its last accepted value until the
    // field is corrected.
    const bool input = event.kind == EventKind::Change || event.kind == EventKind::Click;
    const bool accepted = !input || TakeInput(state, event.id);
    ApplyModifiedRule(state, event);
    if (!accepted) {
        return;
    }
    for (const Route& route : kRoutes) {
        if (event.id != route.id || route.handler == nullptr || !Accepts(route.on, event.kind)) {
            continue;
        }
        if (route.tab != TabGuard::Any &&
            static_cast<int>(ActiveTab(state)) != static_cast<int>(route.tab)) {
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
    const double speed = static_cast<double>(state.design.view.speed);
    state.rotationAngle += 0.05 * speed * kDegree;
    if (state.rotationAngle > 2.0 * kPi) {
        state.rotationAngle -= 2.0 * kPi;
    }
    RefreshView(state);
}
