#!/usr/bin/env bash
# A 60-frame 600 x 600 turn of the default helix as a WebM (VP9) against the same turn as a GIF,
# both by the render tool, timed side by side in rounds so that both see the same machine.
# Target: the WebM within twice the GIF's time. The MP4 (H.264) is timed and shown too.
# Usage: bench/video.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
build=${1:-build/release}
render=$build/spacecurve-render
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
rounds=${ROUNDS:-5}
now() { date +%s%N; }
declare -A total=([gif]=0 [webm]=0 [mp4]=0)
for ending in gif webm mp4; do "$render" --animate turn --quiet -o "$out/turn.$ending"; done
for ((r = 0; r < rounds; r++)); do
  for ending in gif webm mp4; do
    start=$(now)
    "$render" --animate turn --quiet -o "$out/turn.$ending"
    end=$(now)
    total[$ending]=$((total[$ending] + end - start))
  done
done
for ending in gif webm mp4; do
  printf "60 frames as .%-4s %8.1f ms, %7d bytes\n" "$ending" \
    "$(awk -v t="${total[$ending]}" -v n="$rounds" 'BEGIN { print t / n / 1e6 }')" \
    "$(stat -c %s "$out/turn.$ending")"
done
awk -v w="${total[webm]}" -v g="${total[gif]}" 'BEGIN {
  printf "time: webm / gif     %8.3f (limit 2) %s\n", w / g, w <= 2 * g ? "ok" : "MISSED"
  exit w <= 2 * g ? 0 : 1
}'
