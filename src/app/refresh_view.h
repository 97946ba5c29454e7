// The gear view of the main window: what it shows, the redraw and the fit.
#pragma once

#include "app/app.h"
#include "view/view_content.h"

// The records of the current view mode, as the drawing and the fit take them.
ViewContent CurrentViewContent(const AppState& state);
// Rebuilds state.scene for the current canvas size and bumps the scene revision.
void RefreshView(AppState& state);
// Fits zoom and centre to the drawing of the current view mode.
void FitCurrentView(AppState& state);
// Mouse events of the canvas (enter, wheel, button down, move, up, double click).
void HandleCanvasEvent(AppState& state, const ControlEvent& event);
