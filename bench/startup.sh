#!/usr/bin/env bash
# Writing the default picture as a whole process against the smallest process of ours: the
# render tool's `-o FILE.png` and `spacecurve-eval 1`, timed side by side in rounds so that both
# see the same machine. Target: the render tool within 3 times the evaluator. The picture is
# written into memory (/dev/shm) where there is one: flushing a file to a disk takes the disk's
# time, not the program's (a millisecond on a virtual disk, half of the evaluator's whole run).
# Usage: bench/startup.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
build=${1:-build/release}
render=$build/spacecurve-render
eval=$build/spacecurve-eval
out=$(if [ -d /dev/shm ] && [ -w /dev/shm ]; then mktemp -d -p /dev/shm; else mktemp -d; fi)
trap 'rm -rf "$out"' EXIT
rounds=${ROUNDS:-10}
per=${PER_ROUND:-20}
limit=3

now() { date +%s%N; }
total_eval=0
total_render=0
"$render" -o "$out/warm.png"  # the first run reads the files from the disk
for ((r = 0; r < rounds; r++)); do
  start=$(now)
  for ((i = 0; i < per; i++)); do "$eval" 1 >/dev/null; done
  middle=$(now)
  for ((i = 0; i < per; i++)); do "$render" -o "$out/default.png"; done
  end=$(now)
  total_eval=$((total_eval + middle - start))
  total_render=$((total_render + end - middle))
done
n=$((rounds * per))
awk -v e="$total_eval" -v r="$total_render" -v n="$n" -v limit="$limit" 'BEGIN {
  ratio = r / e
  printf "spacecurve-eval 1                 %8.2f ms a process\n", e / n / 1e6
  printf "spacecurve-render -o default.png  %8.2f ms a process\n", r / n / 1e6
  printf "%-33s %8.2f (limit %g) %s\n", "render / eval", ratio, limit, ratio <= limit ? "ok" : "MISSED"
  exit ratio <= limit ? 0 : 1
}'
