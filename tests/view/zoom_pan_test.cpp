// Fitting the view to each view mode, wheel zoom about the cursor, drag pan, double click.
#include "view/zoom_pan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/refresh_view.h"
#include "texts/text_table.h"
#include "view/scene_builder.h"

namespace {

// The scene and the fit of the view as the shell hands them the state.
[[maybe_unused]] Scene BuildScene(const AppState& state, double width, double height) {
    // A state without a text table falls back to the English texts.
    const TextTable& texts = state.texts != nullptr ? *state.texts : EnglishTexts();
    return BuildScene(CurrentViewContent(state), state.view, width, height, texts);
}
[[maybe_unused]] void FitView(AppState& state) {
    FitCurrentView(state);
}

constexpr double kPi = 3.14159265358979323846;

// Position and wheel delta default to zero for events that carry neither.
ControlEvent CanvasEvent(EventKind kind, int x = 0, int y = 0, int delta = 0) {
    ControlEvent e;
    e.id = 102;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.delta = delta;
    return e;
}

TEST(FitViewTest, BoxOfEachViewMode) {
    struct Case {
        std::string name;
        ViewMode mode;
        double width, height;
        void (*setUp)(AppState&);
        double zoom, centreX, centreY;
    };
    // Worked boxes: the single gear spans 44 mm, and the usable area is 860 by 640, so the zoom is
    // 640/44. The pair spans x from -21 to 60 + 41 = 101, which is 122 wide, with its centre at
    // 40, and 860/122 is smaller than 640/82. A 30 px canvas or a gear of zero size falls back to
    // zoom 1. The huge gear wants about 1/2e6 and is raised to 0.01, and the tiny one is lowered
    // to 100000.
    const Case cases[] = {
        {"single gear m 2 z 20", ViewMode::Single, 900, 700, [](AppState& s) { s.gear1.ra = 22.0; },
         640.0 / 44.0, 0.0, 0.0},
        {"pair ra 21 and 41 at a = 60", ViewMode::Pair, 900, 700,
         [](AppState& s) {
             s.gear1.ra = 21.0;
             s.gear2.ra = 41.0;
             s.pairCentreDistance = 60.0;
         },
         860.0 / 122.0, 40.0, 0.0},
        {"internal pair: the rim decides", ViewMode::Internal, 900, 700,
         [](AppState& s) { s.ring.rOuter = 100.0; }, 640.0 / 200.0, 0.0, 0.0},
        {"internal pair without rim: at least 1 mm", ViewMode::Internal, 900, 700, [](AppState&) {},
         640.0 / 2.0, 0.0, 0.0},
        // y0 = -(20 + 0.5 * 2) = -21; box x from -(60 + 2 pi) to +(60 + 2 pi), y from -26.5 to 22.
        {"rack below the pinion", ViewMode::Rack, 900, 700,
         [](AppState& s) {
             s.gear1.ra = 22.0;
             s.gear1.r = 20.0;
             s.gear1.x = 0.5;
             s.gear1.mn = 2.0;
             s.rack.rackLength = 120.0;
             s.rack.mt = 2.0;
             s.rack.rackHeight = 5.5;
         },
         std::min(860.0 / (120.0 + 4.0 * kPi), 640.0 / 48.5), 0.0, -2.25},
        {"canvas narrower than the margin", ViewMode::Single, 30, 700,
         [](AppState& s) { s.gear1.ra = 22.0; }, 1.0, 0.0, 0.0},
        {"gear without size", ViewMode::Single, 900, 700, [](AppState&) {}, 1.0, 0.0, 0.0},
        // A fit keeps to the zoom limits of the wheel, 0.01 to 100000 px/mm.
        {"huge gear on a small canvas", ViewMode::Single, 41, 61,
         [](AppState& s) { s.gear1.ra = 1.0e6; }, 0.01, 0.0, 0.0},
        {"tiny gear on a large canvas", ViewMode::Single, 9000, 7000,
         [](AppState& s) { s.gear1.ra = 1.0e-3; }, 100000.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        state.viewMode = c.mode;
        state.canvasWidth = c.width;
        state.canvasHeight = c.height;
        // The starting view is deliberately off, so each case shows the fit overwriting zoom and
        // both centre values.
        state.view.zoom = 123.0;
        state.view.centreX = 7.0;
        state.view.centreY = 8.0;
        c.setUp(state);
        FitView(state);
        EXPECT_NEAR(state.view.zoom, c.zoom, 1e-12);
        EXPECT_NEAR(state.view.centreX, c.centreX, 1e-12);
        EXPECT_NEAR(state.view.centreY, c.centreY, 1e-12);
    }
    // Sanity check that the pair zoom reads as about 7.05 px/mm.
    EXPECT_NEAR(860.0 / 122.0, 7.05, 0.005);

    // A state with no canvas size or content set keeps its view untouched: the fit changes neither
    // zoom nor centre.
    AppState none;
    none.view.zoom = 3.0;
    none.view.centreX = 4.0;
    FitView(none);
    EXPECT_EQ(none.view.zoom, 3.0);
    EXPECT_EQ(none.view.centreX, 4.0);
}

TEST(WheelTest, ZoomFactorAndLimits) {
    struct Case {
        std::string name;
        double start;
        int notches;
        double zoom;
    };
    // Each notch multiplies the zoom by 1.2: 1.2³ = 1.728, so 2 becomes 3.456. The result is
    // clamped to 0.01 through 100000.
    const Case cases[] = {
        {"ten notches out", 1.0, -10, std::pow(1.2, -10)},
        {"three notches in", 2.0, 3, 2.0 * 1.728},
        {"far out stops at 0.01", 1.0, -100, 0.01},
        {"far in stops at 100000", 1.0, 100, 100000.0},
        {"at the limit stays", 100000.0, 1, 100000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        state.texts = &EnglishTexts();
        state.view.zoom = c.start;
        HandleCanvasEvent(state, CanvasEvent(EventKind::Wheel, 450, 350, c.notches));
        // The tolerance is relative, since expected zooms range from 0.01 to 100000.
        EXPECT_NEAR(state.view.zoom, c.zoom, 1e-12 * c.zoom);
        // Every wheel event bumps the revision once, even when the zoom is already at its limit.
        EXPECT_EQ(state.sceneRevision, 1u);
    }
    EXPECT_NEAR(std::pow(1.2, -10), 0.1615, 1e-4);
}

TEST(WheelTest, WorldPointUnderTheCursorStays) {
    AppState state;
    state.texts = &EnglishTexts();
    state.view = {15.0, 3.0, -2.0, 1.0};
    const int mx = 700;
    const int my = 120;
    // World coordinates under the cursor, with the screen centre at (450, 350). Screen y grows
    // downward, hence the minus sign.
    const double wx = state.view.centreX + (mx - 450.0) / state.view.zoom;
    const double wy = state.view.centreY - (my - 350.0) / state.view.zoom;
    // The point stays put when zooming in, when zooming out, and when the zoom is clamped: 15 ×
    // 1.2⁻² ≈ 10.4, then × 1.2⁶⁰ far exceeds 100000.
    for (int notches : {5, -7, 60}) {
        HandleCanvasEvent(state, CanvasEvent(EventKind::Wheel, mx, my, notches));
        EXPECT_NEAR(state.view.centreX + (mx - 450.0) / state.view.zoom, wx, 1e-9);
        EXPECT_NEAR(state.view.centreY - (my - 350.0) / state.view.zoom, wy, 1e-9);
    }
    EXPECT_EQ(state.view.zoom, 100000.0);
}

TEST(DragTest, DrawingFollowsTheMouse) {
    AppState state;
    state.texts = &EnglishTexts();
    state.view.zoom = 10.0;
    state.view.centreX = 5.0;
    state.view.centreY = 1.0;

    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseMove, 300, 300));
    EXPECT_EQ(state.view.centreX, 5.0);  // no button held
    EXPECT_EQ(state.sceneRevision, 0u);

    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseDown, 100, 100));
    EXPECT_TRUE(state.drag.dragging);
    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseMove, 150, 80));
    // Net drag is +100 px in x and 0 in y. At 10 px/mm the centre moves 10 mm against the mouse,
    // so 5 - 10 = -5.
    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseMove, 200, 100));
    EXPECT_NEAR(state.view.centreX, 5.0 - 10.0, 1e-12);
    EXPECT_NEAR(state.view.centreY, 1.0, 1e-12);
    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseMove, 200, 150));
    EXPECT_NEAR(state.view.centreY, 1.0 + 5.0, 1e-12);  // dragging down moves the view up
    // Three drag moves give revision 3, so neither the press nor the move without a button
    // redraws.
    EXPECT_EQ(state.sceneRevision, 3u);

    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseUp, 200, 150));
    EXPECT_FALSE(state.drag.dragging);
    // After release a move no longer pans, so the centre stays at -5.
    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseMove, 400, 400));
    EXPECT_NEAR(state.view.centreX, -5.0, 1e-12);
    EXPECT_EQ(state.view.zoom, 10.0);

    // A drag across the whole integer range of the mouse position moves the view by that
    // much, without the difference of the two positions overflowing.
    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseDown, -1, 0));
    // The difference 2147483647 - (-1) = 2147483648 exceeds int, so it must be taken in a wider
    // type. At 10 px/mm it shifts the centre by 214748364.8 mm.
    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseMove, 2147483647, 0));
    EXPECT_NEAR(state.view.centreX, -5.0 - 2147483648.0 / 10.0, 1e-3);
}

TEST(CanvasEventTest, DoubleClickFitsAndRedrawsEnterDoesNothing) {
    AppState state;
    state.texts = &EnglishTexts();
    state.viewMode = ViewMode::Single;
    state.gear1.ra = 22.0;
    state.view = {3.0, 9.0, 9.0, 1.0};

    // Entering the canvas neither redraws nor changes the view.
    HandleCanvasEvent(state, CanvasEvent(EventKind::MouseEnter, 10, 10));
    EXPECT_EQ(state.sceneRevision, 0u);
    EXPECT_EQ(state.view.zoom, 3.0);

    // A double click fits the view as FitView does (640/44 for tip radius 22, centred at 0) and
    // rebuilds the scene, so it has items and the revision becomes 1.
    HandleCanvasEvent(state, CanvasEvent(EventKind::DoubleClick, 10, 10));
    EXPECT_NEAR(state.view.zoom, 640.0 / 44.0, 1e-12);
    EXPECT_EQ(state.view.centreX, 0.0);
    EXPECT_EQ(state.sceneRevision, 1u);
    EXPECT_FALSE(state.scene.items.empty());
}

}  // namespace
