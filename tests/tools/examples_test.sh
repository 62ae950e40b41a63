#!/usr/bin/env bash
# The examples: each draws without a message, whole inside its own picture window (no ink on
# the picture's edge), and has its title and note in English and Czech.
set -u
tool=$1
examples=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0
count=0
for curve in "$examples"/*.curve; do
  name=$(basename "$curve" .curve)
  count=$((count + 1))
  "$tool" "$curve" -o "$out/$name.png" 2>"$out/stderr" ||
    { echo "FAIL: $name: exit status $?"; fail=1; }
  [ -s "$out/stderr" ] && { echo "FAIL: $name said: $(cat "$out/stderr")"; fail=1; }
  convert "$out/$name.png" -shave 1x1 -bordercolor white -border 1 "$out/framed.png"
  n=$(compare -metric AE "$out/$name.png" "$out/framed.png" null: 2>&1)
  [ "$n" = 0 ] || { echo "FAIL: $name reaches the picture's edge ($n pixels)"; fail=1; }
  for field in title note 'title\[cs\]' 'note\[cs\]'; do
    grep -q "^$field = ." "$curve" || { echo "FAIL: $name has no $field"; fail=1; }
  done
done
[ "$count" -ge 8 ] || { echo "FAIL: only $count examples"; fail=1; }
[ $fail = 0 ] && echo "examples: $count drawn whole without a message"
exit $fail
