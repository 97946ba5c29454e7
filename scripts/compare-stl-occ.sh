#!/usr/bin/env bash
# Meshes three designs at two chord tolerances with Dentaro's STL export and with OpenCascade's
# BRepMesh_IncrementalMesh on the solids of Dentaro's own STEP export of the same design, and
# prints the Markdown table of the README's section "STL meshes compared with OpenCascade".
# A Release build of bench/stl_vs_occ.cpp goes to build-stl-occ (or $BUILD_DIR).
#   scripts/compare-stl-occ.sh            five runs of every timing, the median shown
#   RUNS=9 scripts/compare-stl-occ.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-stl-occ}
runs=${RUNS:-5}

scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDENTARO_GUI=OFF -DDENTARO_BENCH=OFF \
      -DDENTARO_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-1}" --target dentaro_stl_vs_occ >/dev/null

# Name | the design as typed on the command line (dentaro_cli's --set/--choose/--click).
designs=(
  "start-up pair (m 0.2, z 200/400, spur)|"
  "helical pair (mn 1, z 40/80, β 20°)|--set PairCentreDistance=63.850666 --set PairBeta=20 --click PairCalculate --choose PairList=8"
  "internal pair (m 0.12, z 333 in ring 999)|--choose Tabs=3"
)

echo "| design | tolerance mm | our triangles | OCC triangles | triangles ours/OCC" \
     "| our mesh ms | OCC mesh ms | mesh time ours/OCC | our export ms | OCC mesh + STL ms" \
     "| export time ours/OCC | OCC mesh ms, 2 threads | OCC mesh deviation mm | goal met |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for entry in "${designs[@]}"; do
  name=${entry%%|*}
  args=${entry#*|}
  for tolerance in 0.01 0.001; do
    # shellcheck disable=SC2086  # the design is a list of options
    "$build/dentaro_stl_vs_occ" --name "$name" --tolerance "$tolerance" --runs "$runs" $args
  done
done
