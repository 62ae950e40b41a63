#!/usr/bin/env bash
# spacecurve-render end to end: the default picture, an error with its partial picture, a
# fault, and usage errors.
set -u
tool=$1
fixtures=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0
same() {  # two PNGs with the same pixels
  local n
  n=$(compare -metric AE "$1" "$2" null: 2>&1)
  [ "$n" = "0" ]
}
"$tool" -o "$out/default.png" >"$out/stdout" 2>"$out/stderr"
[ $? = 0 ] && [ ! -s "$out/stdout" ] && [ ! -s "$out/stderr" ] || { echo "FAIL: default run"; cat "$out/stderr"; fail=1; }
same "$out/default.png" "$fixtures/helix.png" || { echo "FAIL: default picture differs"; fail=1; }

"$tool" --z "LN(t)" -o "$out/lnz.png" 2>"$out/stderr"
[ $? = 1 ] || { echo "FAIL: error exit status"; fail=1; }
[ "$(cat "$out/stderr")" = "error: Záporný argument logaritmu" ] || { echo "FAIL: error text: $(cat "$out/stderr")"; fail=1; }
[ -s "$out/lnz.png" ] || { echo "FAIL: partial picture not written"; fail=1; }
same "$out/lnz.png" "$out/default.png" && { echo "FAIL: partial picture equals the whole one"; fail=1; }

"$tool" --x1 1 --x2 1 -o "$out/fault.png" 2>"$out/stderr"
[ $? = 1 ] || { echo "FAIL: fault exit status"; fail=1; }
grep -q "^fault: Floating point division by zero" "$out/stderr" || { echo "FAIL: fault text"; fail=1; }

# Angles as typed, and y2 following the x range: the same as the defaults written out.
"$tool" --alpha 30 --beta 30 --x1 -7 --x2 7 --y1 -4.2 -o "$out/same.png" || fail=1
same "$out/same.png" "$fixtures/helix.png" || { echo "FAIL: explicit defaults differ"; fail=1; }
"$tool" --alpha=35 -o "$out/turned.png" || fail=1
same "$out/turned.png" "$fixtures/helix.png" && { echo "FAIL: alpha ignored"; fail=1; }

"$tool" --bogus 1 -o x.png 2>/dev/null; [ $? = 2 ] || { echo "FAIL: unknown option"; fail=1; }
"$tool" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: missing -o"; fail=1; }
"$tool" --help | grep -q Usage || { echo "FAIL: --help"; fail=1; }
[ $fail = 0 ] && echo "render tool: all checks passed"
exit $fail
