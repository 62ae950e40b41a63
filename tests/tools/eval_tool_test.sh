#!/usr/bin/env bash
# spacecurve-eval end to end: values, messages, faults, standard input and usage errors.
set -u
tool=$1
fail=0
check() {  # expected-output expected-status args...
  local want=$1 status=$2
  shift 2
  local got rc
  got=$("$tool" "$@" 2>&1)
  rc=$?
  if [ "$got" != "$want" ] || [ "$rc" != "$status" ]; then
    echo "FAIL: spacecurve-eval $*: got '$got' ($rc), want '$want' ($status)"
    fail=1
  fi
}
check "2.7999999999999998" 0 "2.8*cos(t)"
check "6" 0 --var T=2 --var N=3 "t*n"
check "-0.7568024953079282" 0 --var t=2 "SIN(T)^2"
check "0.8414709848078965" 0 "Č(1)"
check "error: Záporný argument logaritmu" 1 "LN(0)"
check "error: Děleni nulou" 1 "1/0"
check "fault: Floating point division by zero" 1 "0^(-1)"
check "fault: Floating point overflow" 1 "EXP(1000)"
check "9.9999999999999995e-21" 0 ""
check "25" 0 "2.5.3"
got=$(printf '1+1\nLN(0)\nFA(5)\n' | "$tool")
[ "$got" = $'2\nerror: Záporný argument logaritmu\n120' ] || { echo "FAIL: stdin: $got"; fail=1; }
"$tool" --var Q=1 1 >/dev/null 2>&1; [ $? = 2 ] || { echo "FAIL: bad variable name"; fail=1; }
"$tool" --var N=1.5 1 >/dev/null 2>&1; [ $? = 2 ] || { echo "FAIL: fractional N"; fail=1; }
# Usage errors: the problem and a line pointing to --help, status 2.
while IFS='|' read -r args said; do
  read -ra words <<<"$args"
  told=$("$tool" "${words[@]}" 2>&1 >/dev/null)
  status=$("$tool" "${words[@]}" >/dev/null 2>&1; echo $?)
  [ "$status" = 2 ] && [ "$told" = "spacecurve-eval: $said
Try 'spacecurve-eval --help' for more information." ] ||
    { echo "FAIL: $args: status $status, said: $told"; fail=1; }
done <<'CASES'
--bogus|unknown option --bogus
--bogus=1|unknown option --bogus
--help=1|--help takes no value
--version=1|--version takes no value
--explain=yes 1|--explain takes no value
--var|--var needs NAME=VALUE
CASES
"$tool" 1 2 >/dev/null 2>&1; [ $? = 2 ] || { echo "FAIL: two expressions"; fail=1; }
"$tool" --help | grep -q Usage || { echo "FAIL: --help"; fail=1; }

# --explain: the value, then every misreading; nothing more for a text read as written.
check $'2\nnote: "2T" is read as 2\nnote: "E" names nothing here and is read as 1e-20' 0 --explain "2t+e"
check "6" 0 --explain "2*3"
check $'error: Záporný argument logaritmu\nnote: "Q" names nothing here and is read as 1e-20' 1 --explain "LN(q)"

# A NUL byte is a character with no meaning.
got=$(printf '1+\0\n' | "$tool")
[ "$got" = "error: Nepřípustný znak ve výrazu" ] || { echo "FAIL: NUL byte: $got"; fail=1; }

# Results that cannot be written are a failure, said on standard error.
for args in "2+2" "--help"; do
  err=$("$tool" $args 2>&1 >/dev/full); rc=$?
  [ $rc = 1 ] && [ -n "$err" ] || { echo "FAIL: $args >/dev/full: $rc '$err'"; fail=1; }
done
err=$(printf '1\n2\n' | "$tool" 2>&1 >/dev/full); rc=$?
[ $rc = 1 ] && [ -n "$err" ] || { echo "FAIL: stdin >/dev/full: $rc '$err'"; fail=1; }

# A 100 MB line is refused in bounded memory, and the next line is still read.
if [ -x /usr/bin/time ]; then
  stats=$(mktemp)
  got=$( { head -c 100000000 /dev/zero | tr '\0' 1; printf '\n1+1\n'; } |
    /usr/bin/time -f %M -o "$stats" "$tool")
  kb=$(tail -n 1 "$stats")
  rm -f "$stats"
  [ "$got" = $'error: Výraz je příliš dlouhý\n2' ] || { echo "FAIL: long line: $got"; fail=1; }
  # Bounded, sanitizer builds included; reading the whole line took over 600 MB.
  [ "$kb" -lt 100000 ] || { echo "FAIL: long line took $kb KB"; fail=1; }
fi
[ $fail = 0 ] && echo "eval tool: all checks passed"
exit $fail
