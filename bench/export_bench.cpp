// Export costs as the user waits for them: the command from the button to the file on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/export_dispatch.h"
#include "export/step_writer.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

struct Session {
    ScriptedPlatform platform;
    AppState state;
    std::string path;
    explicit Session(const char* file) {
        StartUp(state, EnglishTexts(), platform, {});
        path = "/tmp/dentaro_bench_" + std::to_string(getpid()) + "_" + file;
        platform.saveFile = path;
    }
    ~Session() { std::remove(path.c_str()); }
};

// The helical pair z = 200 / 400 (m 0.2, β 15°, both together): the search row applied as a
// user would, then the export.
void UseHelicalPair(Session& s) {
    UserSetText(s.state, ctl::kPairCentreDistance, "62.117");
    UserSetText(s.state, ctl::kPairBeta, "15");
    UserClick(s.state, ctl::kPairCalculate);
}

void Run(benchmark::State& bench, Session& s, ExportFormat format) {
    for (auto _ : bench) {
        if (RunExport(s.state, format) != ExportOutcome::Written) {
            bench.SkipWithError("the export failed");
            break;
        }
    }
}

void BM_Step_HelicalPair200_400(benchmark::State& bench) {
    Session s("helical.stp");
    UseHelicalPair(s);
    Run(bench, s, ExportFormat::Step);
}

// The same text without the disk: what the writer itself costs.
void BM_StepText_HelicalPair200_400(benchmark::State& bench) {
    Session s("unused.stp");
    UseHelicalPair(s);
    ExportPlacement placement;
    placement.recA = &s.state.gear1;
    placement.recB = &s.state.gear2;
    placement.xB = s.state.pairCentreDistance;
    std::string text;
    for (auto _ : bench) {
        BuildStepText(s.path, placement, EnglishTexts(), {}, text);
        benchmark::DoNotOptimize(text.data());
    }
    bench.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// The start-up pair: m 0.2, z 200 / 400, spur.
void BM_Step_StartupPair(benchmark::State& bench) {
    Session s("startup.stp");
    Run(bench, s, ExportFormat::Step);
}

void BM_Dxf_StartupPair(benchmark::State& bench) {
    Session s("startup.dxf");
    Run(bench, s, ExportFormat::Dxf);
}

// The STL of the start-up pair at the default chord tolerance 0.01 mm, and of the helical pair.
void BM_Stl_StartupPair(benchmark::State& bench) {
    Session s("startup.stl");
    Run(bench, s, ExportFormat::Stl);
}

void BM_Stl_HelicalPair200_400(benchmark::State& bench) {
    Session s("helical.stl");
    UseHelicalPair(s);
    Run(bench, s, ExportFormat::Stl);
}

}  // namespace

BENCHMARK(BM_Stl_StartupPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stl_HelicalPair200_400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step_HelicalPair200_400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepText_HelicalPair200_400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step_StartupPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxf_StartupPair)->Unit(benchmark::kMillisecond);
