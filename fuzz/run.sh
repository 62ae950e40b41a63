#!/usr/bin/env bash
# Runs a fuzz target for a bounded time from its seeds (the seed expressions unless a folder is
# given). Any crash, sanitizer report, leak or single input slower than one second fails the
# run.
set -euo pipefail
target=$1
seconds=${2:-60}
seeds=${3:-"$(dirname "$0")/seeds"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=2048 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work" "$seeds" 2>"$work.log" || {
  tail -n 60 "$work.log"
  echo "fuzzing found a problem"
  exit 1
}
grep -E "^stat::number_of_executed_units|^Done" "$work.log" || true
rm -f "$work.log"
