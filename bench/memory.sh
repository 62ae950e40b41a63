#!/usr/bin/env bash
# The render tool's memory against the bounds its manual page states: the largest pictures'
# peak resident memory (GNU time's %M), each within its bound. A still picture: 5 bytes a pixel,
# and a smooth PNG 3 more a pixel of its scaled size; an animation: 1 GiB for its workers, 3 bytes
# a pixel, 64 MiB of kept frames and its file; a picture over the limit: refused before it takes
# any of it; a table of points: 400 bytes a point, or refused within 64 MiB.
# Usage: bench/memory.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
build=${1:-build/release}
render=$build/spacecurve-render
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
# peak NAME BOUND_BYTES ARGS...: the peak against the bound, in MB.
peak() {
  local name=$1 bound=$2 kb
  shift 2
  kb=$(/usr/bin/time -f %M "$render" "$@" 2>&1 >/dev/null | tail -1)
  awk -v name="$name" -v kb="$kb" -v bound="$bound" 'BEGIN {
    printf "%-40s %7.0f MB (bound %.0f MB) %s\n", name, kb / 1e3, bound / 1e6,
      kb * 1024 <= bound ? "ok" : "MISSED"
    exit kb * 1024 <= bound ? 0 : 1
  }' || status=1
}
mib=$((1 << 20))
peak "PNG 8000x8000" $((5 * 8000 * 8000)) --size 8000x8000 --labels -o "$out/still.png"
peak "smooth PNG 5000x5000 --scale 2" $((5 * 5000 * 5000 + 3 * 10000 * 10000)) \
  --size 5000x5000 --scale 2 --labels -o "$out/smooth.png"
for size in 4000 8000; do
  "$render" --animate turn --frames 8 --size ${size}x$size --jobs 64 --quiet -o "$out/a.gif"
  file=$(stat -c %s "$out/a.gif")
  peak "GIF ${size}x$size, --jobs 64" $((1024 * mib + 3 * size * size + 64 * mib + file)) \
    --animate turn --frames 8 --size ${size}x$size --jobs 64 --quiet -o "$out/a.gif"
done
# Tables of points, 100 MB each: the most points a table holds, each row padded to 400 bytes
# (the picture's 5 bytes a pixel and 400 bytes a point), and one of short rows past the most,
# refused where it passes them (64 MiB, whatever the file's size).
awk 'BEGIN { pad = sprintf("%330s", ""); for (k = 0; k < 250000; k++) { t = 12.56 * k / 249999
  printf "%.17g,%.17g,%.17g,%.17g%s\n", t, 2.8 * cos(t), 2.8 * sin(t), t, pad } }' >"$out/most.csv"
peak "table of 250000 points, $(($(stat -c %s "$out/most.csv") / 1000000)) MB" \
  $((5 * 600 * 600 + 400 * 250000)) --points "$out/most.csv" --adaptive -o "$out/points.png"
awk 'BEGIN { for (k = 0; k < 6000000; k++) printf "%d,1,2,3.5\n", k }' >"$out/many.csv"
peak "table past the most points, $(($(stat -c %s "$out/many.csv") / 1000000)) MB (refused)" \
  $((64 * mib)) --points "$out/many.csv" -o "$out/refused.png" 2>/dev/null || true
kb=$( (/usr/bin/time -f %M "$render" --size 8000x8000 --scale 8 -o "$out/huge.png" 2>&1 || true) | tail -1)
printf "%-40s %7.0f MB (refused)\n" "8000x8000 --scale 8" "$(awk -v kb="$kb" 'BEGIN { print kb / 1e3 }')"
exit $status
