// The strength window's costs: opening it, and the rebuild of its report that every
// recalculation of the pair brings while it is shown (the auxiliary outlines at eight times
// the points, the root sections, the shafts and the text), for the start-up pair (z 200 / 400),
// the default rack pair and the default internal pair (z 333 in a ring of 999).
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/strength_window.h"
#include "strength/load_capacity.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

struct Session {
    ScriptedPlatform platform;
    AppState state;
    explicit Session(GearTab tab) {
        StartUp(state, EnglishTexts(), platform, {});
        ResizeCanvas(state, 1280.0, 860.0);
        if (tab != GearTab::Pair) {
            UserChoose(state, ctl::kTabs, static_cast<int>(tab));
        }
    }
};

// Opening the window: the report is built and the view drawn with the root sections.
void OpenWindow(benchmark::State& bench, GearTab tab) {
    Session s(tab);
    for (auto _ : bench) {
        OpenStrengthDialog(s.state);
        benchmark::DoNotOptimize(s.state.strength.safetyRoot);
        bench.PauseTiming();
        CloseStrengthDialog(s.state);
        bench.ResumeTiming();
    }
}

// The rebuild alone, as after every recalculation of the pair while the window is shown.
void RebuildReport(benchmark::State& bench, GearTab tab) {
    Session s(tab);
    OpenStrengthDialog(s.state);
    if (s.state.strength.valid == 0) {
        bench.SkipWithError("the default pair was not rated");
        return;
    }
    for (auto _ : bench) {
        BuildStrengthReport(s.state);
        benchmark::DoNotOptimize(s.state.strength.safetyRoot);
    }
}

// The auxiliary outlines and root sections alone, for the gears of the internal pair.
void BM_Strength_RootSectionsInternalPair(benchmark::State& bench) {
    Session s(GearTab::Internal);
    for (auto _ : bench) {
        RootSection sections[2];
        FindRootSection(BuildStrengthOutline(s.state.gear1, PairKind::External), PairKind::External,
                        sections[0]);
        FindRootSection(BuildStrengthOutline(s.state.ring, PairKind::Internal), PairKind::Internal,
                        sections[1]);
        benchmark::DoNotOptimize(sections);
    }
}

void BM_Strength_OpenStartUpPair(benchmark::State& bench) {
    OpenWindow(bench, GearTab::Pair);
}
void BM_Strength_OpenRackPair(benchmark::State& bench) {
    OpenWindow(bench, GearTab::Rack);
}
void BM_Strength_OpenInternalPair(benchmark::State& bench) {
    OpenWindow(bench, GearTab::Internal);
}
void BM_Strength_RebuildStartUpPair(benchmark::State& bench) {
    RebuildReport(bench, GearTab::Pair);
}
void BM_Strength_RebuildRackPair(benchmark::State& bench) {
    RebuildReport(bench, GearTab::Rack);
}
void BM_Strength_RebuildInternalPair(benchmark::State& bench) {
    RebuildReport(bench, GearTab::Internal);
}

}  // namespace

BENCHMARK(BM_Strength_RootSectionsInternalPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strength_OpenStartUpPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strength_OpenRackPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strength_OpenInternalPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strength_RebuildStartUpPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strength_RebuildRackPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strength_RebuildInternalPair)->Unit(benchmark::kMillisecond);
