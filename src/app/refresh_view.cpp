// The gear view of the main window: the records of the view mode handed to the drawing.
#include "app/refresh_view.h"

#include "texts/text_table.h"
#include "view/scene_builder.h"
#include "view/zoom_pan.h"

ViewContent CurrentViewContent(const AppState& state) {
    ViewContent content;
    content.mode = state.viewMode;
    content.gear1 = &state.gear1;
    switch (state.viewMode) {
        case ViewMode::Pair:
            content.second = &state.gear2;
            content.centreDistance = state.pairCentreDistance;
            break;
        case ViewMode::Rack:
            content.second = &state.rack;
            break;
        case ViewMode::Internal:
            content.second = &state.ring;
            content.centreDistance = state.internalCentreDistance;
            break;
        case ViewMode::Single:
        case ViewMode::None:
            break;
    }
    content.rotationAngle = state.rotationAngle;
    content.lineOfAction = state.design.view.lineOfAction;
    // The sections were found on the virtual spur gears; only on a spur pair do they lie on
    // the teeth drawn.
    if (state.strengthDialogShown && state.strength.valid != 0 && state.gear1.beta <= 1e-9) {
        content.showRootSections = true;
        for (int i = 0; i < 2; ++i) {
            content.rootSections[i] = {state.strength.rootSection[i].criticalX,
                                       state.strength.rootSection[i].criticalY};
        }
    }
    return content;
}

void RefreshView(AppState& state) {
    const TextTable& texts = state.texts != nullptr ? *state.texts : EnglishTexts();
    state.scene = BuildScene(CurrentViewContent(state), state.view, state.canvasWidth,
                             state.canvasHeight, texts);
    ++state.sceneRevision;
}

void FitCurrentView(AppState& state) {
    state.view =
        FitView(CurrentViewContent(state), state.view, state.canvasWidth, state.canvasHeight);
}
