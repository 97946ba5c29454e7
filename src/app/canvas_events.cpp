// The mouse on the canvas: zoom with the wheel, pan by dragging, fit on a double click.
#include "app/refresh_view.h"
#include "view/zoom_pan.h"

void HandleCanvasEvent(AppState& state, const ControlEvent& event) {
    switch (event.kind) {
        case EventKind::MouseEnter:
            // The canvas takes the keyboard focus in the toolkit layer; nothing changes here.
            return;
        case EventKind::Wheel:
            state.view = ZoomAt(state.view, event.x, event.y, event.delta, state.canvasWidth,
                                state.canvasHeight);
            RefreshView(state);
            return;
        case EventKind::MouseDown:
            state.drag.dragging = true;
            state.drag.pressX = event.x;
            state.drag.pressY = event.y;
            state.drag.pressCentreX = state.view.centreX;
            state.drag.pressCentreY = state.view.centreY;
            return;
        case EventKind::MouseMove:
            if (!state.drag.dragging) {
                return;
            }
            state.view = PanTo(state.view, state.drag, event.x, event.y);
            RefreshView(state);
            return;
        case EventKind::MouseUp:
            state.drag.dragging = false;
            return;
        case EventKind::DoubleClick:
            FitCurrentView(state);
            RefreshView(state);
            return;
        case EventKind::Change:
        case EventKind::Click:
            return;
    }
}
