#!/usr/bin/env bash
# Builds the benchmarks in an optimised build (build-bench/) and runs them: the keystroke of
# each tab, the module search, the outlines, the strength window, the exports and the
# animation frame painted with Qt. Prints the median of five runs of each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DDENTARO_TESTS=OFF -DDENTARO_BENCH=ON
cmake --build build-bench -j"$(nproc)" --target dentaro_bench dentaro_frame_bench
for bench in dentaro_bench dentaro_frame_bench; do
    QT_QPA_PLATFORM=offscreen "build-bench/$bench" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_filter="${1:-.}" |
        grep -E "^-|Benchmark|_median"
done
