#!/usr/bin/env bash
# Builds Dentaro with its tests and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The random-action test once more under AddressSanitizer and UndefinedBehaviorSanitizer:
# memory faults and undefined arithmetic that give no wrong figure today still fail here.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDENTARO_SANITIZE=ON \
      -DDENTARO_GUI=OFF -DDENTARO_BENCH=OFF
cmake --build build-sanitize -j"$(nproc)" --target dentaro_robustness_tests
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 DENTARO_ROBUSTNESS_ACTIONS=15000 \
    build-sanitize/dentaro_robustness_tests
