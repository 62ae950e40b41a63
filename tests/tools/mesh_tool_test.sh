#!/usr/bin/env bash
# spacecurve-render's meshes: each file of the kind its ending asks for, read back; the tube's
# radius from --tube; a sketch that is refused, or has nothing to make a tube of, and a place
# that cannot be written, each leave any older file as it was.
set -u
tool=$1
examples=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0
# A little-endian unsigned number of `2` bytes at offset `3` of file `1`.
number() { od -An -t "u$2" -j "$3" -N "$2" "$1" | tr -d ' '; }

"$tool" -o "$out/helix.stl" >"$out/stdout" 2>"$out/stderr"
[ $? = 0 ] && [ ! -s "$out/stdout" ] && [ ! -s "$out/stderr" ] || { echo "FAIL: STL run: $(cat "$out/stderr")"; fail=1; }
triangles=$(number "$out/helix.stl" 4 80)
[ "$(stat -c %s "$out/helix.stl")" = $((84 + 50 * triangles)) ] && [ "$triangles" -gt 1000 ] ||
  { echo "FAIL: the STL holds $(stat -c %s "$out/helix.stl") bytes for $triangles triangles"; fail=1; }

"$tool" -o "$out/helix.ply" || { echo "FAIL: PLY run"; fail=1; }
header=$(sed -n '1,/^end_header$/p' "$out/helix.ply" | tr -d '\r')
vertices=$(sed -n 's/^element vertex //p' <<<"$header")
faces=$(sed -n 's/^element face //p' <<<"$header")
[ "$(head -2 <<<"$header")" = $'ply\nformat binary_little_endian 1.0' ] && [ "$faces" = "$triangles" ] &&
  [ "$(stat -c %s "$out/helix.ply")" = $(($(wc -c <<<"$header") + 15 * vertices + 13 * faces)) ] ||
  { echo "FAIL: the PLY's header: $header"; fail=1; }

# Two curves: two objects, each with its colour's material in the file beside.
"$tool" --x.2 "cos(t)" --y.2 "sin(t)" --z.2 0 --colour.2 teal -o "$out/Two Curves.OBJ" ||
  { echo "FAIL: OBJ run"; fail=1; }
obj="$out/Two Curves.OBJ"
[ "$(grep '^mtllib ' "$obj")" = "mtllib Two Curves.mtl" ] && [ -s "$out/Two Curves.mtl" ] &&
  [ "$(grep '^o ' "$obj" | tr '\n' ' ')" = "o curve-1 o curve-2 " ] &&
  grep -q '^newmtl colour-008080$' "$out/Two Curves.mtl" &&
  [ "$(grep -c '^f ' "$obj")" -gt "$triangles" ] ||
  { echo "FAIL: the OBJ and its materials"; fail=1; }
# Every face's corners are vertices of the file.
awk '/^v /{n++} /^f /{for (i = 2; i <= 4; i++) if ($i < 1 || $i > n) bad++} END{exit bad > 0}' "$obj" ||
  { echo "FAIL: an OBJ face names a vertex that is not there"; fail=1; }

# The radius in the curve's units: the helix's 2.8 and half a unit, at the farthest.
"$tool" --tube 0.5 -o "$out/thick.obj" &&
  awk '/^v /{r = sqrt($2 * $2 + $3 * $3); if (r > m) m = r} END{exit !(m > 3.29 && m < 3.31)}' "$out/thick.obj" ||
  { echo "FAIL: --tube 0.5 is not the radius"; fail=1; }
# Every example makes a mesh.
for curve in "$examples"/*.curve; do
  "$tool" "$curve" -o "$out/example.stl" 2>"$out/stderr" && [ "$(number "$out/example.stl" 4 80)" -gt 100 ] ||
    { echo "FAIL: $(basename "$curve") as a mesh: $(cat "$out/stderr")"; fail=1; }
done

# What writes nothing: an older file stays as it was.
echo older >"$out/kept.stl"
"$tool" --n 0.5 -o "$out/kept.stl" 2>"$out/stderr"
[ $? = 1 ] && grep -q '^error: The parameter n' "$out/stderr" && [ "$(cat "$out/kept.stl")" = older ] ||
  { echo "FAIL: a refused sketch: $(cat "$out/stderr")"; fail=1; }
"$tool" --x "ln(-1-t*t)" -o "$out/kept.stl" 2>"$out/stderr"
[ $? = 1 ] && grep -q 'no tube to make' "$out/stderr" && grep -q 'not written' "$out/stderr" &&
  [ "$(cat "$out/kept.stl")" = older ] || { echo "FAIL: nothing defined: $(cat "$out/stderr")"; fail=1; }
mkdir "$out/kept.mtl"
echo older >"$out/kept.obj"
"$tool" -o "$out/kept.obj" 2>"$out/stderr"
[ $? = 1 ] && grep -q 'kept.mtl' "$out/stderr" && [ "$(cat "$out/kept.obj")" = older ] ||
  { echo "FAIL: materials that cannot be written: $(cat "$out/stderr")"; fail=1; }
mkdir "$out/folder.ply"
"$tool" -o "$out/folder.ply" 2>/dev/null
[ $? = 1 ] || { echo "FAIL: a folder as the mesh"; fail=1; }
"$tool" -o "$out/x.3mf" 2>"$out/stderr"
[ $? = 2 ] && grep -q '\.obj, \.stl, \.ply' "$out/stderr" || { echo "FAIL: an ending of no kind"; fail=1; }
"$tool" --help | grep -q 'OUT.obj, OUT.stl, OUT.ply' || { echo "FAIL: the usage tells no meshes"; fail=1; }

[ $fail = 0 ] && echo "meshes: STL, PLY and OBJ read back, failures write nothing"
exit $fail
