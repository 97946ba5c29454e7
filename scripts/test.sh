#!/usr/bin/env bash
# Builds Dentaro with its tests and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer: memory
# faults, leaks and undefined arithmetic that give no wrong figure today still fail here.
# OpenCascade, which only the file-reading tests link, keeps its caches to the end of the
# process; tests/sanitizer/lsan.supp names its libraries so that their leaks are not ours.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDENTARO_SANITIZE=ON \
      -DDENTARO_BENCH=OFF
cmake --build build-sanitize -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp" \
DENTARO_ROBUSTNESS_ACTIONS="${DENTARO_SANITIZE_ACTIONS:-15000}" \
    ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
