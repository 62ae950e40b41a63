#!/usr/bin/env bash
# The program in a web page. `scripts/web.sh build` builds the page into build/web/;
# `scripts/web.sh` builds it and serves it on localhost for trying; `scripts/web.sh test` builds
# it and runs its tests (Node for the numbers, headless Chromium for the page).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build/web"
objects="$root/build/web-objects"
what=${1:-serve}

need() {
  source scripts/packages.sh
  bash scripts/deps.sh "${WEB_PACKAGES[@]}"
}

# Debian's emscripten finds its JavaScript parser only here.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="$root/build/web-cache"

sources=(platform/rtl/*.cpp calcul/*.cpp graph3d/*.cpp platform/raster/*.cpp scene/*.cpp report/*.cpp
         platform/files/fileread.cpp web/core.cpp web/extmath.cpp)
flags=(-std=c++20 -O2 -I"$root" -fexceptions -Wall -Wextra -Werror
       -DSPACECURVE_VERSION="\"$(sed -n 's/^project(spacecurve VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)\"")

# An object is stale when it is missing or older than anything it was made from (its
# dependency file lists the source and every header it included).
stale() {
  local obj=$1 dep
  [[ -e $obj && -e $obj.d ]] || return 0
  for dep in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$obj.d"); do
    [[ $dep -nt $obj ]] && return 0
  done
  return 1
}

compile() {
  mkdir -p "$objects" "$EM_CACHE"
  # Copied on first use: the system's cache is not ours to write.
  [[ -e $EM_CACHE/sysroot ]] || cp -r /usr/share/emscripten/cache/. "$EM_CACHE/"
  local pids=() objs=()
  local jobs=$(( $(nproc) > 4 ? 4 : $(nproc) ))
  for src in "${sources[@]}"; do
    local obj="$objects/${src//\//_}.o"
    objs+=("$obj")
    if stale "$obj"; then
      em++ "${flags[@]}" -MMD -MF "$obj.d" -c "$src" -o "$obj" &
      pids+=($!)
      if ((${#pids[@]} >= jobs)); then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
    fi
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  OBJECTS=("${objs[@]}")
}

build() {
  need
  compile
  mkdir -p "$out"
  local exports='["_sc_plot","_sc_pixels","_sc_message","_sc_field","_sc_set_field","_sc_link","_sc_from_link","_sc_zoom","_sc_fit","_sc_evaluate","_sc_notes","_sc_word","_sc_hint","_sc_y2","_sc_open","_sc_curve_words","_sc_special_points","_sc_paths","_sc_description","_sc_fields","_sc_readout","_malloc","_free"]'
  em++ "${OBJECTS[@]}" -O2 -fexceptions -o "$out/spacecurve.js" \
    -sALLOW_MEMORY_GROWTH=1 -sMODULARIZE=1 -sEXPORT_NAME=SpaceCurve -sENVIRONMENT=web \
    -sEXPORTED_FUNCTIONS="$exports" -sEXPORTED_RUNTIME_METHODS='["ccall","cwrap","UTF8ToString"]'
  # The same core for Node, where the tests compare its numbers with the desktop's.
  em++ "${OBJECTS[@]}" -O2 -fexceptions -o "$objects/core-node.js" \
    -sALLOW_MEMORY_GROWTH=1 -sMODULARIZE=1 -sEXPORT_NAME=SpaceCurve -sENVIRONMENT=node \
    -sWASM_ASYNC_COMPILATION=0 \
    -sEXPORTED_FUNCTIONS="$exports" -sEXPORTED_RUNTIME_METHODS='["ccall","cwrap","UTF8ToString"]'
  cp web/index.html web/page.js web/page.css "$out/"
  # The windows' Czech words, for the page in a Czech browser.
  /usr/bin/python3 web/words.py translations/spacecurve_cs.ts >"$out/words-cs.json"
  mkdir -p "$out/examples"
  cp examples/*.curve "$out/examples/"
  (cd "$out/examples" && ls *.curve > index.txt)
  echo "built $out"
}

case $what in
  build) build ;;
  serve)
    build
    port=${PORT:-8040}
    echo "open http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
    ;;
  test)
    build
    exec bash web/tests/run.sh
    ;;
  *) echo "usage: scripts/web.sh [build|serve|test]" >&2; exit 2 ;;
esac
