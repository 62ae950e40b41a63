#!/usr/bin/env bash
# Work on several threads, under ThreadSanitizer: the render tool's GIFs of every kind with 1, 2
# and 8 workers (the same bytes for each), with texts, words and failing frames; and the tests
# of the GIF writer, the animations, the window's export and its plots off the windows' thread.
# Fails on a test that fails and on any report with a frame of our own code in it (one only in
# Qt's or the system's libraries, built without the sanitizer, is not ours to mend).
# Usage: tests/tools/threads_test.sh BUILD_DIR
set -u
build=$1
# Our tree as the compiler was given it, which is how the reports name its files.
root=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
[ -n "$root" ] || { echo "FAIL: $build is no CMake build"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
logs=$out/report
export TSAN_OPTIONS="log_path=$logs exitcode=0 halt_on_error=0 second_deadlock_stack=1"
export QT_QPA_PLATFORM=offscreen
# The sanitizer's own address layout, whatever the kernel randomises.
run() { setarch "$(uname -m)" -R "$@"; }
fail=0
render=$build/spacecurve-render

# Every kind of animation, drawn by one, two and eight workers: texts (the axes' names and
# numbers, the depth's scale and its words), a further curve, and the same file each time.
further=(--x.2 "2*cos(t)" --y.2 "sin(2*t)" --z.2 "t/3")
for kind in turn point r s c j; do
  for jobs in 1 2 8; do
    run "$render" --animate "$kind" --frames 12 --labels --colour-by depth "${further[@]}" \
      --jobs "$jobs" --quiet -o "$out/$kind-$jobs.gif" 2>"$out/stderr" ||
      { echo "FAIL: --animate $kind --jobs $jobs: $(cat "$out/stderr")"; fail=1; }
    cmp -s "$out/$kind-1.gif" "$out/$kind-$jobs.gif" ||
      { echo "FAIL: --animate $kind: --jobs $jobs writes other bytes than --jobs 1"; fail=1; }
  done
done
# The videos, whose segments are encoded on several workers at once, where the build has them:
# the same file for any number of workers.
if ldd "$build/spacecurve-video.so" >/dev/null 2>&1; then
  for ending in webm mp4; do
    for jobs in 1 2 8; do
      run "$render" --animate turn --frames 70 --labels --colour-by depth --jobs "$jobs" --quiet \
        -o "$out/turn-$jobs.$ending" 2>"$out/stderr" ||
        { echo "FAIL: .$ending --jobs $jobs: $(cat "$out/stderr")"; fail=1; }
      cmp -s "$out/turn-1.$ending" "$out/turn-$jobs.$ending" ||
        { echo "FAIL: .$ending: --jobs $jobs writes other bytes than --jobs 1"; fail=1; }
    done
  done
fi
# A sketch refused before any frame, told in Czech once, the words made on the main thread and
# nothing written; frames that fail in the drawing, the same file for any number of workers.
for jobs in 1 8; do
  LANGUAGE=cs LANG=cs_CZ.UTF-8 run "$render" --animate turn --frames 12 --x.2 t --jobs "$jobs" \
    --quiet -o "$out/refused.gif" 2>"$out/refused-$jobs"
  [ $? = 1 ] && [ "$(grep -c '^error:' "$out/refused-$jobs")" = 1 ] &&
    [ ! -e "$out/refused.gif" ] && cmp -s "$out/refused-1" "$out/refused-$jobs" ||
    { echo "FAIL: a refused sketch with --jobs $jobs: $(cat "$out/refused-$jobs")"; fail=1; }
  LANGUAGE=cs LANG=cs_CZ.UTF-8 run "$render" --animate point --frames 12 --z 'ln(t-5)' \
    --jobs "$jobs" --quiet -o "$out/fails-$jobs.gif" 2>"$out/fails-$jobs"
  [ $? = 1 ] && [ "$(grep -c '^error:' "$out/fails-$jobs")" = 1 ] &&
    cmp -s "$out/fails-1.gif" "$out/fails-$jobs.gif" && cmp -s "$out/fails-1" "$out/fails-$jobs" ||
    { echo "FAIL: failing frames with --jobs $jobs: $(cat "$out/fails-$jobs")"; fail=1; }
done
# A picture of paths and an exact one with texts: Qt on the main thread only.
run "$render" --labels --colour-by t -o "$out/cues.svg" && run "$render" --labels -o "$out/cues.png" ||
  { echo "FAIL: the still pictures"; fail=1; }

tests=$build/tests
run "$tests/picture_tests" --gtest_filter='Gif.*' >"$out/log" 2>&1 ||
  { echo "FAIL: picture_tests"; tail -30 "$out/log"; fail=1; }
run "$tests/scene_tests" --gtest_filter='AnimationTest.*' >"$out/log" 2>&1 ||
  { echo "FAIL: scene_tests"; tail -30 "$out/log"; fail=1; }
run "$tests/controlpanel_tests" --gtest_filter='ViewCommandsTest.SlowPlots*:ViewCommandsTest.TheWorkerKeeps*:CurveWindowTest.Exports*:CurveWindowTest.ALongExport*' \
  >"$out/log" 2>&1 || { echo "FAIL: controlpanel_tests"; tail -30 "$out/log"; fail=1; }

# The reports: each between two rules of "=". A race is ours when one of its two accesses is
# made by our code: the first frame of the access that is not the sanitizer's or a library
# header's inlined lies in our tree (Qt hands memory between its own threads in code the
# sanitizer does not see, and its stacks then end in ours, which only called Qt). Any other
# report is ours when any frame of it lies in our tree.
classify='
  function frame_file(line) { return line ~ /\/libsanitizer\/|\(libtsan\.so|\/usr\/include\// ? "skip" : line }
  /^==================$/ {
    if (open) { n++; if (mine) { m++; printf "%s%s\n", text, $0 >> mine_to } }
    open = !open; text = $0 "\n"; mine = 0; race = 0; access = 0; first = 0; next
  }
  !open { next }
  { text = text $0 "\n" }
  /^WARNING: ThreadSanitizer: data race/ { race = 1 }
  /^  (Previous )?([Aa]tomic )?([Rr]ead|[Ww]rite) of size/ { access = 1; first = 1; next }
  /^ *#[0-9]+ / {
    if (!race && index($0, " " root) > 0) mine = 1
    if (race && access && first && frame_file($0) != "skip") { first = 0; if (index($0, " " root) > 0) mine = 1 }
    next
  }
  { access = 0 }
  END { print n + 0, m + 0 }'
reports=0
ours=0
for log in "$logs".*; do
  [ -e "$log" ] || continue
  counts=$(awk -v root="$root/" -v mine_to="$out/ours" "$classify" "$log")
  reports=$((reports + ${counts% *}))
  ours=$((ours + ${counts#* }))
done
[ "$ours" = 0 ] || {
  cat "$out/ours"
  echo "FAIL: $ours of ThreadSanitizer's $reports reports have a frame of ours"
  fail=1
}
[ $fail = 0 ] && echo "threads: no report with a frame of ours ($reports in the libraries alone)"
exit $fail
