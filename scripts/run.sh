#!/usr/bin/env bash
# Installs what is missing, builds the Release program and starts it. Without a display it
# draws the default picture into spacecurve.png instead.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc 2>/dev/null || echo 2)" --target spacecurve spacecurve-render spacecurve-eval examples
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/spacecurve "$@"
fi
echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): drawing the default picture instead."
build/release/spacecurve-render -o "$here/spacecurve.png"
echo "Wrote $here/spacecurve.png"
