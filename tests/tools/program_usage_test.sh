#!/usr/bin/env bash
# The desktop program's command line: its help whole, and each usage error its problem and a
# line pointing to --help, status 2, before any window opens.
set -u
program=$1
export QT_QPA_PLATFORM=offscreen
fail=0
help=$("$program" --help)
[ $? = 0 ] && grep -q '^Usage: spacecurve ' <<<"$help" &&
  grep -qx '  FILE.curve  opens the curve file and draws its curve first' <<<"$help" &&
  [ "$(tail -n 1 <<<"$help")" = "See spacecurve(1) for the expression language and the curve files." ] ||
  { echo "FAIL: --help: $help"; fail=1; }
while IFS='|' read -r args said; do
  read -ra words <<<"$args"
  told=$("$program" "${words[@]}" 2>&1 >/dev/null | grep -v '^QStandardPaths:')
  status=$("$program" "${words[@]}" >/dev/null 2>&1; echo $?)
  [ "$status" = 2 ] && [ "$told" = "spacecurve: $said
Try 'spacecurve --help' for more information." ] ||
    { echo "FAIL: $args: status $status, said: $told"; fail=1; }
done <<'CASES'
--bogus|unknown option --bogus
--bogus=1|unknown option --bogus
--help=1|--help takes no value
--version=1|--version takes no value
--last=yes|--last takes no value
a.curve b.curve|one curve file at most: b.curve
--last a.curve|a curve file or --last, not both
CASES
[ $fail = 0 ] && echo "program usage: all checks passed"
exit $fail
