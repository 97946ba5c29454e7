// One animation frame as the window shows it: the angle step, the scene with the line of
// action, and painting it with the Qt painter into an image of the canvas size 1280 x 860.
// The 30 ms timer must never fall behind.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "app/app.h"
#include "qt/gear_canvas.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

void AnimationFrame(benchmark::State& bench, int tab) {
    ScriptedPlatform platform;
    AppState state;
    StartUp(state, EnglishTexts(), platform, {});
    UserChoose(state, ctl::kTabs, tab);
    ResizeCanvas(state, 1280.0, 860.0);
    UserChoose(state, ctl::kRotate, 1);
    QImage image(1280, 860, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        HandleTimerTick(state);
        QPainter painter(&image);
        PaintScene(painter, state.scene);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The start-up pair, 200 and 400 teeth.
void BM_Frame_StartUpPair(benchmark::State& bench) {
    AnimationFrame(bench, 0);
}
// The default internal pair, 333 teeth in a ring of 999.
void BM_Frame_InternalPair(benchmark::State& bench) {
    AnimationFrame(bench, 3);
}
// The default rack pair.
void BM_Frame_RackPair(benchmark::State& bench) {
    AnimationFrame(bench, 2);
}

}  // namespace

BENCHMARK(BM_Frame_StartUpPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_InternalPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_RackPair)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Painting needs an application for its fonts, not a screen.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
