#!/usr/bin/env bash
# Builds the Debian package spacecurve_VERSION_ARCH.deb into the folder given (default: the
# project folder) from a Release build with Debian's hardening flags, and prints its path.
set -euo pipefail
# Only the package's path goes to standard output; the build's talk goes to standard error.
exec 3>&1 1>&2
here=$(pwd)
cd "$(dirname "$0")/.."
root=$(pwd)
dest=$(cd "$here" && realpath -m "${1:-$root}")
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

build=build/package
stage=$build/stage
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DSPACECURVE_TESTS=OFF -DSPACECURVE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS $CPPFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)"
rm -rf "$stage"
DESTDIR="$(pwd)/$stage" cmake --install "$build" --strip >/dev/null
# The page, the program's second face, served by any web server from here.
bash scripts/web.sh build >/dev/null
install -d "$stage/usr/share/spacecurve/web/examples"
install -m 644 build/web/index.html build/web/page.js build/web/page.css build/web/spacecurve.js \
  build/web/spacecurve.wasm "$stage/usr/share/spacecurve/web/"
install -m 644 build/web/examples/* "$stage/usr/share/spacecurve/web/examples/"
modules=("$stage"/usr/lib/*/spacecurve/*.so)
for program in "$stage"/usr/bin/* "${modules[@]}"; do
  strip --remove-section=.comment --remove-section=.note "$program"
done

version=$(sed -n 's/^project(spacecurve VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
doc=$stage/usr/share/doc/spacecurve
gzip -9n "$stage"/usr/share/man/man1/*.1

# The package's own changelog and copyright, as Debian keeps them for a native package.
date=$(date -R -u -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)")
maintainer="The spacecurve developers <spacecurve@example.org>"
printf 'spacecurve (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- %s  %s\n' \
  "$version" "$version" "$maintainer" "$date" | gzip -9n >"$doc/changelog.gz"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: spacecurve"
  echo ""
  echo "Files: *"
  echo "Copyright: 2026 The spacecurve developers"
  echo "License: Expat"
  sed -e 's/^$/./' -e 's/^/ /' LICENSE | tail -n +2
} >"$doc/copyright"
rm -f "$doc/LICENSE"

# Run-time dependencies: the shared libraries the programs link, the Qt platform plugins that
# show the windows, the font the panel is drawn in, and Qt's own words in the user's language.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/debian"
printf 'Source: spacecurve\n\nPackage: spacecurve\nArchitecture: any\n' >"$work/debian/control"
bins=("$root/$stage"/usr/bin/* "$root/$stage"/usr/lib/*/spacecurve/*.so)
libs=$(cd "$work" && dpkg-shlibdeps -O "${bins[@]/#/-e}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
mkdir -p "$stage/DEBIAN"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: spacecurve
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $libs, qt6-qpa-plugins, fonts-liberation, qt6-translations-l10n
Section: math
Priority: optional
Description: draw a space curve x(t), y(t), z(t) in parallel projection
 spacecurve draws a space curve given by three expressions x(t), y(t) and z(t)
 in parallel projection. Type the expressions, the parameter limits and the
 picture window into a small control panel and turn the view with two angle
 boxes; the picture shows the axes, the curve's shadow on the floor, a
 highlighted arc with two guide lines, and the curve itself.
 .
 spacecurve-render writes the same picture to a file without a display,
 and spacecurve-eval evaluates expressions with the program's evaluator.
CONTROL
(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k2) >"$stage/DEBIAN/md5sums"
deb="$dest/spacecurve_${version}_${arch}.deb"
mkdir -p "$dest"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb" >&3
