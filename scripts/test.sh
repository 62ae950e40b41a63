#!/usr/bin/env bash
# Builds everything and runs every test: the Release build with CTest (unit, GUI on the
# offscreen platform, the tools, the real program under Xvfb), the build without the windows
# (the two tools and their tests, no Qt Widgets), the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the work on several threads under
# ThreadSanitizer, short fuzz runs of the evaluator, the curve-file and the table readers, the
# page built to WebAssembly and tried in headless Chromium, and the Debian package built and
# checked.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
  "${WEB_PACKAGES[@]}"
jobs=$(nproc 2>/dev/null || echo 2)

echo "== Release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"

echo "== Build without the windows and its tests"
cmake --preset headless >/dev/null
cmake --build --preset headless -j"$jobs"
ctest --preset headless -j"$jobs"

echo "== Sanitizer build (address, undefined) and tests"
cmake --preset sanitizers >/dev/null
cmake --build --preset sanitizers -j"$jobs"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Qt and the font libraries keep caches for the life of the process; leaks are checked in the
# code of our own that has no Qt in it (the scene included).
ASAN_OPTIONS=detect_leaks=1 ctest --preset sanitizers -j"$jobs" -L unit
ASAN_OPTIONS=detect_leaks=0 ctest --preset sanitizers -j"$jobs" -L gui

echo "== ThreadSanitizer build: the render tool's animations and the tests of work on several threads"
cmake --preset threads >/dev/null
cmake --build --preset threads -j"$jobs"
bash tests/tools/threads_test.sh build/tsan

echo "== Fuzzing the evaluator"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
bash fuzz/run.sh build/fuzz/fuzz/fuzz_evaluate "${FUZZ_SECONDS:-60}"
echo "== Fuzzing the curve-file reader"
bash fuzz/run.sh build/fuzz/fuzz/fuzz_curvefile "${CURVE_FUZZ_SECONDS:-30}" examples
echo "== Fuzzing the table-of-points reader"
bash fuzz/run.sh build/fuzz/fuzz/fuzz_points "${POINTS_FUZZ_SECONDS:-20}" fuzz/tables
echo "== The page: its numbers and pictures against the desktop's, and the page in Chromium"
bash scripts/web.sh test
echo "== Debian package"
deb=$(bash scripts/package.sh build)
bash tests/tools/package_test.sh "$deb"
echo "== All tests passed"
