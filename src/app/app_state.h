// The one application state of a run: gears, search results, view, project and windows.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/control_ids.h"
#include "app/controls.h"
#include "design/design.h"
#include "geometry/gear_data.h"
#include "geometry/pair_geometry.h"
#include "search/module_row.h"
#include "strength/load_capacity.h"
#include "view/scene.h"
#include "view/view_content.h"
#include "view/view_transform.h"

class Platform;
struct TextTable;

// A top-level window as the shell sees it.
struct WindowModel {
    std::string title;
    bool visible = false;
};

struct AppState {
    // The design: every input of the tabs and windows. The controls show it.
    Design design;
    // The design right after start-up: what a project's value outside its range falls back
    // to, so that a file opens the same whatever design was open before.
    Design startDesign;

    // The gears computed from the design
    GearData gear1;
    GearData gear2;
    GearData ring;
    GearData rack;

    std::vector<ModuleRow> pairRows;
    int64_t pairSel = -1;
    std::vector<ModuleRow> internalRows;
    int64_t internalSel = -1;
    double pairCentreDistance = 0.0;
    double pairShiftSum = 0.0;
    MeshData pairMesh;      // the mesh of gear1 / gear2 at pairCentreDistance
    MeshData rackMesh;      // the mesh of gear1 with the rack
    MeshData internalMesh;  // the mesh of gear1 inside the ring at internalCentreDistance
    double internalCentreDistance = 0.0;
    double internalShiftDiff = 0.0;
    double interferenceDepth = -1.0;

    ViewMode viewMode = ViewMode::None;
    double rotationAngle = 0.0;
    ViewTransform view;
    DragState drag;

    std::string projectPath;
    bool modified = false;
    bool quitRequested = false;
    bool strengthDialogShown = false;
    bool hubDialogShown = false;
    StrengthResult strength;         // the pair as the strength window last rated it
    std::string strengthReportText;  // what "Copy report" copies; empty without a report

    // The shell's surroundings: texts of the build, the platform port, the controls,
    // the windows, the canvas and its latest drawing.
    const TextTable* texts = nullptr;
    Platform* platform = nullptr;
    ControlModel ui;
    WindowModel windows[3];
    bool timerRunning = false;
    double canvasWidth = 900.0;  // logical px
    double canvasHeight = 700.0;
    Scene scene;
    uint64_t sceneRevision = 0;
};
