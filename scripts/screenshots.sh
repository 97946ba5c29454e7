#!/usr/bin/env bash
# Pictures of every window in both languages for the user guides (docs/screenshots/), taken
# from the programs in build/ on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target dentaro_en dentaro_nl
mkdir -p docs/screenshots
for lang in en nl; do
    QT_QPA_PLATFORM=offscreen "build/dentaro_$lang" --screenshot "docs/screenshots/$lang.png"
done
# Smaller files, same pixels.
if command -v optipng > /dev/null; then
    optipng -quiet -o2 docs/screenshots/*.png
fi
ls -l docs/screenshots
