#!/usr/bin/env bash
# Builds everything and runs every test: the Release build with CTest (unit, GUI on the
# offscreen platform, the tools, the real program under Xvfb), the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short fuzz run of the evaluator, and the
# Debian package built and checked.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc 2>/dev/null || echo 2)

echo "== Release build and tests"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSPACECURVE_BENCH=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

echo "== Sanitizer build (address, undefined) and tests"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build/asan -j"$jobs"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Qt and the font libraries keep caches for the life of the process; leaks are checked in the
# code of our own that has no Qt in it.
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/asan --output-on-failure -j"$jobs" -L unit
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build/asan --output-on-failure -j"$jobs" -L gui

echo "== Fuzzing the evaluator"
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  -DSPACECURVE_GUI=OFF -DSPACECURVE_TESTS=OFF -DSPACECURVE_FUZZ=ON >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzz_evaluate
bash fuzz/run.sh build/fuzz/fuzz/fuzz_evaluate "${FUZZ_SECONDS:-60}"
echo "== Debian package"
deb=$(bash scripts/package.sh build)
bash tests/tools/package_test.sh "$deb"
echo "== All tests passed"
