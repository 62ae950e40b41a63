#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the manual pages, as the build makes them,
# pass their validators without a warning.
set -u
source_dir=$1
build_dir=$2
fail=0
out=$(desktop-file-validate "$source_dir"/assets/*.desktop 2>&1)
[ $? = 0 ] && [ -z "$out" ] || { echo "FAIL: desktop entry: $out"; fail=1; }
out=$(appstreamcli validate --no-net --pedantic "$build_dir"/assets/*.metainfo.xml 2>&1)
[ $? = 0 ] && ! grep -qE "^[EWIP]:" <<<"$out" || { echo "FAIL: metainfo: $out"; fail=1; }
# The curve files' type: the shared MIME database takes it, and finds it by name and content.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mime=$data/mime
mkdir -p "$mime/packages"
cp "$source_dir"/assets/io.github.spacecurve.spacecurve.xml "$mime/packages/"
out=$(XDG_DATA_DIRS=$data update-mime-database "$mime" 2>&1)
[ -z "$out" ] && grep -q "^text/x-spacecurve:\*\.curve$" "$mime/globs" &&
  grep -q "text/x-spacecurve" "$mime/magic" ||
  { echo "FAIL: MIME type: $out"; fail=1; }
for page in spacecurve spacecurve-render spacecurve-eval; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$build_dir/man/$page.1" 2>&1 >/dev/null)
  [ -z "$out" ] || { echo "FAIL: man page $page: $out"; fail=1; }
  LC_ALL=C.UTF-8 man -E UTF-8 -l "$build_dir/man/$page.1" 2>/dev/null | grep -q "EXIT STATUS" ||
    { echo "FAIL: man page $page has no exit statuses"; fail=1; }
done
[ $fail = 0 ] && echo "desktop files: all checks passed"
exit $fail
