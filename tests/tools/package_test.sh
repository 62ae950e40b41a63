#!/usr/bin/env bash
# The Debian package: lintian finds no error, it holds what a user looks for, and the
# programs run from it unpacked.
set -u
deb=$1
fail=0
note() { echo "FAIL: $*"; fail=1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
lintian --fail-on error "$deb" >"$out/lintian" 2>&1 || { note "lintian"; cat "$out/lintian"; }
dpkg-deb -c "$deb" | awk '{print $6}' >"$out/files"
for f in ./usr/bin/spacecurve ./usr/bin/spacecurve-render ./usr/bin/spacecurve-eval \
  ./usr/share/man/man1/spacecurve.1.gz ./usr/share/man/man1/spacecurve-render.1.gz \
  ./usr/share/man/man1/spacecurve-eval.1.gz \
  ./usr/share/applications/io.github.spacecurve.spacecurve.desktop \
  ./usr/share/metainfo/io.github.spacecurve.spacecurve.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/spacecurve.svg \
  ./usr/share/icons/hicolor/48x48/apps/spacecurve.png \
  ./usr/share/doc/spacecurve/copyright ./usr/share/doc/spacecurve/changelog.gz \
  ./usr/share/mime/packages/io.github.spacecurve.spacecurve.xml \
  ./usr/share/spacecurve/examples/helix.curve ./usr/share/spacecurve/examples/viviani.curve \
  ./usr/share/spacecurve/web/index.html ./usr/share/spacecurve/web/spacecurve.wasm \
  "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/spacecurve/spacecurve-qt.so" \
  "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/spacecurve/spacecurve-video.so"; do
  grep -qx "$f" "$out/files" || note "the package lacks $f"
done
grep -q "Permission is hereby granted" <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/spacecurve/copyright) ||
  note "the copyright file lacks the licence"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 qt6-qpa-plugins fonts-liberation qt6-translations-l10n libavcodec libavformat; do
  grep -q "$d" <<<"$depends" || note "Depends lacks $d: $depends"
done
dpkg-deb -x "$deb" "$out/root"
bin=$out/root/usr/bin
[ "$("$bin/spacecurve-render" --version)" = "spacecurve-render $(dpkg-deb -f "$deb" Version)" ] ||
  note "version from the package"
QT_QPA_PLATFORM=offscreen "$bin/spacecurve-render" -o "$out/helix.png" && [ -s "$out/helix.png" ] ||
  note "render from the package"
[ "$("$bin/spacecurve-eval" "2^3^2")" = 64 ] || note "eval from the package"
env -u DISPLAY -u WAYLAND_DISPLAY "$bin/spacecurve" --help | grep -q spacecurve-render ||
  note "spacecurve --help from the package"
[ $fail = 0 ] && echo "package: all checks passed"
exit $fail
