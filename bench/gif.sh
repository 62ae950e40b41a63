#!/usr/bin/env bash
# A 60-frame 600 x 600 turn of the default helix as an animated GIF: the render tool's
# `--animate turn` against gnuplot's `gif animate` terminal drawing the same turn (set view
# 60,a for a from 0 to 354 in steps of 6, 100 samples), timed side by side in rounds so that
# both see the same machine. Targets: our time within a quarter of gnuplot's, our file no
# larger. gnuplot is a yardstick only: without it, our own time and size are shown. And the
# workers: the 60 frames with --jobs 2 within 0.6 of --jobs 1, 1,000 frames within 3 s on 2
# jobs, and the same bytes for each.
# Usage: bench/gif.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
build=${1:-build/release}
render=$build/spacecurve-render
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
rounds=${ROUNDS:-5}

now() { date +%s%N; }
cat >"$out/turn.gp" <<GP
set terminal gif animate delay 5 size 600,600
set output '$out/gnuplot.gif'
set parametric
set samples 100
set urange [0:12.56]
unset key
do for [a=0:354:6] {
  set view 60,a
  splot 2.8*cos(u), 2.8*sin(u), u
}
GP
ours() { "$render" --animate turn -o "$out/ours.gif"; }
peer() { gnuplot "$out/turn.gp" 2>/dev/null; }
have_peer=0
command -v gnuplot >/dev/null && have_peer=1
ours
[ $have_peer = 1 ] && peer
total_ours=0
total_peer=0
for ((r = 0; r < rounds; r++)); do
  start=$(now)
  ours
  middle=$(now)
  [ $have_peer = 1 ] && peer
  end=$(now)
  total_ours=$((total_ours + middle - start))
  total_peer=$((total_peer + end - middle))
done
# The workers, timed in the same rounds: one job against two.
jobs_status=0
timed() {  # timed ROUNDS ARGS...: the mean milliseconds of the render tool with ARGS
  local n=$1 start end total=0
  shift
  for ((r = 0; r < n; r++)); do
    start=$(now)
    "$render" "$@"
    end=$(now)
    total=$((total + end - start))
  done
  awk -v t="$total" -v n="$n" 'BEGIN { printf "%.1f", t / n / 1e6 }'
}
one=$(timed "$rounds" --animate turn --jobs 1 -o "$out/one.gif")
two=$(timed "$rounds" --animate turn --jobs 2 -o "$out/two.gif")
many=$(timed 2 --animate turn --frames 1000 --jobs 2 -o "$out/many.gif")
"$render" --animate turn --frames 1000 --jobs 1 -o "$out/many1.gif"
cmp -s "$out/one.gif" "$out/two.gif" && cmp -s "$out/many.gif" "$out/many1.gif" && same=1 || same=0
awk -v one="$one" -v two="$two" -v many="$many" -v same="$same" 'BEGIN {
  printf "60 frames, --jobs 1 / --jobs 2      %8.1f / %.1f ms: %.3f (limit 0.6) %s\n", one, two,
    two / one, two <= 0.6 * one ? "ok" : "MISSED"
  printf "1000 frames, --jobs 2              %8.1f ms (limit 3000) %s\n", many,
    many <= 3000 ? "ok" : "MISSED"
  printf "the same bytes for 1 and 2 jobs    %s\n", same ? "ok" : "MISSED"
  exit two <= 0.6 * one && many <= 3000 && same ? 0 : 1
}' || jobs_status=1
size_ours=$(stat -c %s "$out/ours.gif")
printf "spacecurve-render --animate turn  %8.1f ms, %7d bytes\n" \
  "$(awk -v t="$total_ours" -v n="$rounds" 'BEGIN { print t / n / 1e6 }')" "$size_ours"
if [ $have_peer = 0 ]; then
  echo "gnuplot is not installed: no yardstick, no targets against it checked"
  exit $jobs_status
fi
size_peer=$(stat -c %s "$out/gnuplot.gif")
awk -v o="$total_ours" -v p="$total_peer" -v n="$rounds" -v so="$size_ours" -v sp="$size_peer" 'BEGIN {
  ratio = o / p
  printf "gnuplot gif animate               %8.1f ms, %7d bytes\n", p / n / 1e6, sp
  printf "%-33s %8.3f (limit 0.25) %s\n", "time: ours / gnuplot", ratio, ratio <= 0.25 ? "ok" : "MISSED"
  printf "%-33s %8.3f (limit 1) %s\n", "size: ours / gnuplot", so / sp, so <= sp ? "ok" : "MISSED"
  exit ratio <= 0.25 && so <= sp ? 0 : 1
}' && exit $jobs_status
