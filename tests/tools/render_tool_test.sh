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

# No widgets, and for the exact picture no Qt at all: a platform that does not exist is never
# asked for.
ldd "$tool" | grep -q "libQt6" && { echo "FAIL: the render tool links Qt: $(ldd "$tool" | grep -o 'libQt6[A-Za-z]*')"; fail=1; }
QT_QPA_PLATFORM=nosuchplatform "$tool" -o "$out/noplatform.png" 2>"$out/stderr" &&
  same "$out/noplatform.png" "$fixtures/helix.png" ||
  { echo "FAIL: the exact picture needed a platform: $(cat "$out/stderr")"; fail=1; }

"$tool" --z "LN(t)" -o "$out/lnz.png" 2>"$out/stderr"
[ $? = 1 ] || { echo "FAIL: error exit status"; fail=1; }
[ "$(cat "$out/stderr")" = $'error: Záporný argument logaritmu\nz(r,s)= at t = 0\nLogarithm of a number not greater than 1e-10' ] ||
  { echo "FAIL: error text: $(cat "$out/stderr")"; fail=1; }
[ -s "$out/lnz.png" ] || { echo "FAIL: partial picture not written"; fail=1; }
same "$out/lnz.png" "$out/default.png" && { echo "FAIL: partial picture equals the whole one"; fail=1; }

# What a failure tells: the message, where (the box, its curve, the t, or that the text cannot be
# read at all) and what it means; words of a case are parted by ";".
while IFS='|' read -r args said; do
  IFS=';' read -ra words <<<"$args"
  "$tool" "${words[@]}" -o "$out/told.png" 2>"$out/stderr"
  expected=$(printf '%b' "$said")
  [ "$(head -n "$(wc -l <<<"$expected")" "$out/stderr")" = "$expected" ] ||
    { echo "FAIL: $args: $(cat "$out/stderr")"; fail=1; }
done <<'CASES'
--x;t+1+ 1|error: Nepřípustný znak ve výrazu\nx(r,s)= cannot be read at all\nA blank at position 5\nA character that means nothing in an expression
--x;sin(|error: Nespárované závorky\nx(r,s)= cannot be read at all\nThe parentheses do not pair up
--x.2;sin(;--y.2;t;--z.2;t|error: Nespárované závorky\ncurve 2, x = cannot be read at all\nThe parentheses do not pair up
--x.2;exp(1000*t);--y.2;t;--z.2;t|fault: Floating point overflow.\ncurve 2, x = at t = 0.7536\nA value beyond the range of a double
--x.2;t;--y.2;t;--z.2;t;--t1.2;1e999|fault: Floating point overflow.\nThe number in curve 2's t1 box is beyond the range of a double
CASES

"$tool" --x1 1 --x2 1 -o "$out/fault.png" 2>"$out/stderr"
[ $? = 1 ] || { echo "FAIL: fault exit status"; fail=1; }
grep -q "^fault: Floating point division by zero" "$out/stderr" || { echo "FAIL: fault text"; fail=1; }

# Angles as typed, and y2 following the x range: the same as the defaults written out.
"$tool" --alpha 30 --beta 30 --x1 -7 --x2 7 --y1 -4.2 -o "$out/same.png" || fail=1
same "$out/same.png" "$fixtures/helix.png" || { echo "FAIL: explicit defaults differ"; fail=1; }
"$tool" --alpha=35 -o "$out/turned.png" || fail=1
same "$out/turned.png" "$fixtures/helix.png" && { echo "FAIL: alpha ignored"; fail=1; }

# A failure before anything is drawn writes no picture (not the defaults'), and says each
# failure once.
"$tool" --t2 1e400 -o "$out/none.png" 2>"$out/stderr"
[ $? = 1 ] && [ ! -e "$out/none.png" ] || { echo "FAIL: --t2 1e400 wrote a picture"; fail=1; }
grep -q "not written" "$out/stderr" || { echo "FAIL: --t2 1e400 said nothing of the picture"; fail=1; }
"$tool" --x1 1e400 -o "$out/none.png" 2>"$out/stderr"
[ "$(grep -c '^fault: Floating point overflow' "$out/stderr")" = 1 ] ||
  { echo "FAIL: bad --x1 told $(grep -c fault "$out/stderr") times"; fail=1; }

# A picture that cannot be written is an error, and leaves nothing half-written.
"$tool" -o /dev/full 2>"$out/stderr"
[ $? = 1 ] && grep -q "cannot write" "$out/stderr" || { echo "FAIL: /dev/full"; fail=1; }
"$tool" -o "$out/no/such/folder.png" 2>/dev/null; [ $? = 1 ] || { echo "FAIL: missing folder"; fail=1; }
full="$out/full"
mkdir "$full"
if mount -t tmpfs -o size=8k tmpfs "$full" 2>/dev/null; then
  head -c 6144 /dev/zero >"$full/filler"
  "$tool" -o "$full/new.png" 2>"$out/stderr"
  [ $? = 1 ] && grep -q "No space" "$out/stderr" && [ ! -e "$full/new.png" ] ||
    { echo "FAIL: full disk, new file: $(cat "$out/stderr")"; ls -la "$full"; fail=1; }
  rm "$full/filler"
  echo old >"$full/old.png"
  head -c 7168 /dev/zero >"$full/filler" 2>/dev/null
  "$tool" -o "$full/old.png" 2>/dev/null
  [ $? = 1 ] && [ "$(cat "$full/old.png")" = old ] || { echo "FAIL: full disk, older file"; fail=1; }
  [ "$(ls "$full")" = $'filler\nold.png' ] || { echo "FAIL: full disk left $(ls "$full")"; fail=1; }
  umount "$full"
else
  echo "note: no tmpfs mount here (not root?); the full-disk checks did not run"
fi

# What is no file is refused before anything is drawn, and at once: a pipe without a reader is
# never opened. Nothing is left beside it.
mkfifo "$out/pipe.png" "$out/pipe.gif" "$out/pipe.curve" "$out/pipe.svg"
mkdir "$out/folder.png"
for args in "-o $out/pipe.png" "-o $out/pipe.svg" "-o $out/pipe.curve" "--animate turn -o $out/pipe.gif" \
  "--geometry -o $out/pipe.png" "-o $out/folder.png" "-o /dev/null"; do
  read -ra words <<<"$args"
  timeout 10 "$tool" "${words[@]}" 2>"$out/stderr"
  status=$?
  [ $status = 1 ] && grep -Eq "^spacecurve-render: cannot write [^ ]+: it is a (pipe|folder|device), not a file$" "$out/stderr" ||
    { echo "FAIL: $args: status $status, $(cat "$out/stderr")"; fail=1; }
done
[ -z "$(find "$out" -maxdepth 1 -name '.*spacecurve-*')" ] || { echo "FAIL: files left beside"; fail=1; }
rm -r "$out"/pipe.* "$out/folder.png"
# A picture over the limit is refused before its memory is asked for (a sanitizer's build asks
# for more than any limit at start).
if ! ldd "$tool" | grep -q "lib[at]san"; then
  (ulimit -v 400000 && "$tool" --size 8000x8000 --scale 8 -o "$out/huge.png" 2>"$out/stderr")
  [ $? = 2 ] && grep -q "over the limit of 100,000,000" "$out/stderr" ||
    { echo "FAIL: the picture limit under 400 MB: $(head -1 "$out/stderr")"; fail=1; }
fi

# Saves killed in a loop, each as soon as its file beside the target is there: the target is
# whole after each kill, and the next save leaves nothing beside it.
kills=$out/kills
mkdir "$kills"
whole() { [ "$(tail -c 8 "$1" | head -c 4)" = IEND ]; }
"$tool" -o "$kills/k.png" || fail=1
left=0
for i in $(seq 10); do
  "$tool" --size 8000x4000 --alpha $((30 + i)) -o "$kills/k.png" &
  p=$!
  while kill -0 "$p" 2>/dev/null && ! compgen -G "$kills/.k.png.spacecurve-*" >/dev/null; do :; done
  kill -KILL "$p" 2>/dev/null
  wait "$p" 2>/dev/null
  compgen -G "$kills/.k.png.spacecurve-*" >/dev/null && left=$((left + 1))
  whole "$kills/k.png" || { echo "FAIL: a killed save tore the target"; fail=1; }
done
"$tool" -o "$kills/k.png" && same "$kills/k.png" "$fixtures/helix.png" ||
  { echo "FAIL: the save after the kills"; fail=1; }
[ "$(ls -A "$kills")" = k.png ] || { echo "FAIL: beside the target after a save: $(ls -A "$kills")"; fail=1; }
[ "$left" -gt 0 ] || echo "note: no kill came while a save was being written"

# Options read other than as written are told, and drawn as read.
"$tool" --alpha 45.5 --t2 "2*pi" --z "e*t" -o "$out/misread.png" 2>"$out/stderr"
[ $? = 0 ] || { echo "FAIL: misread options exit status"; fail=1; }
[ "$(cat "$out/stderr")" = 'warning: --alpha 45.5 is read as 0 (not a whole number)
warning: --t2 2*pi is read as 2
warning: --z: "E" names nothing here and is read as 1e-20' ] || { echo "FAIL: warnings: $(cat "$out/stderr")"; fail=1; }
"$tool" --alpha 0 --t2 2 --z "e*t" -o "$out/asread.png" 2>/dev/null
same "$out/misread.png" "$out/asread.png" || { echo "FAIL: misread options drawn otherwise"; fail=1; }
"$tool" --x1 1 --x2 1 -o "$out/fault.png" 2>"$out/stderr"
[ "$(sed -n 2p "$out/stderr")" = "The picture's x range is empty (x1 = x2)" ] ||
  { echo "FAIL: fault detail: $(cat "$out/stderr")"; fail=1; }

"$tool" --scale 9 -o "$out/x.png" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: --scale 9"; fail=1; }
"$tool" --scale 2 -o "$out/x.svg" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: --scale for SVG"; fail=1; }
"$tool" --scale 2 -o "$out/big.png" && [ "$(identify -format %w "$out/big.png")" = 1200 ] ||
  { echo "FAIL: --scale 2"; fail=1; }
# Any size: each picture and the animation at it, the window's top following its proportions
# (the default sketch's y2 of 9.8 at 600 x 600 becomes 3.67 at 800 x 450).
"$tool" --size 800x450 -o "$out/wide.png" && [ "$(identify -format '%w %h' "$out/wide.png")" = "800 450" ] ||
  { echo "FAIL: --size for the exact PNG"; fail=1; }
"$tool" --size 800x450 -o "$out/wide.svg" && grep -q 'viewBox="0 0 800 450"' "$out/wide.svg" ||
  { echo "FAIL: --size for the SVG"; fail=1; }
"$tool" --size 800x450 --scale 2 -o "$out/wide2.png" &&
  [ "$(identify -format '%w %h' "$out/wide2.png")" = "1600 900" ] || { echo "FAIL: --size with --scale"; fail=1; }
"$tool" --size 300x200 --animate turn --frames 2 -o "$out/small.gif" &&
  [ "$(identify -format '%W %H\n' "$out/small.gif" | sort -u)" = "300 200" ] || { echo "FAIL: --size for the GIF"; fail=1; }
"$tool" --size 800x450 -o "$out/wide.curve" && "$tool" "$out/wide.curve" --size 800x450 -o "$out/wide-again.png" &&
  same "$out/wide.png" "$out/wide-again.png" || { echo "FAIL: --size through a file"; fail=1; }
"$tool" --size 600x600 -o "$out/square.png" && same "$out/square.png" "$fixtures/helix.png" ||
  { echo "FAIL: --size 600x600 is not the default picture"; fail=1; }
# Parameters: r and s give the default helix's numbers and picture; a sweep's frame 0 is the
# picture at the range's low end and its last at the high end; an n the evaluator cannot hold
# is told and nothing is written.
helix=(--x 'r*cos(t)' --y 'r*sin(t)' --z 's*t' --r 2.8 --s 1)
"$tool" "${helix[@]}" --geometry >"$out/helix-parameters.txt" && "$tool" --geometry >"$out/helix-plain.txt" &&
  cmp -s "$out/helix-parameters.txt" "$out/helix-plain.txt" || { echo "FAIL: the parameters' geometry"; fail=1; }
"$tool" "${helix[@]}" -o "$out/helix-parameters.png" && same "$out/helix-parameters.png" "$fixtures/helix.png" ||
  { echo "FAIL: the parameters' picture"; fail=1; }
"$tool" "${helix[@]}" --r-min 1 --r-max 3 --animate r --frames 3 -o "$out/sweep.gif" &&
  convert -coalesce "$out/sweep.gif" "$out/sweep-%d.png" &&
  "$tool" "${helix[@]}" --r 1 -o "$out/sweep-low.png" && "$tool" "${helix[@]}" --r 3 -o "$out/sweep-high.png" &&
  same "$out/sweep-0.png" "$out/sweep-low.png" && same "$out/sweep-2.png" "$out/sweep-high.png" ||
  { echo "FAIL: the sweep's ends"; fail=1; }
"$tool" --r 1e999 -o "$out/huge.png" 2>/dev/null; [ $? = 1 ] || { echo "FAIL: a parameter beyond the doubles"; fail=1; }
"$tool" --n 2.5 -o "$out/half.png" 2>"$out/stderr"; status=$?
[ $status = 1 ] && [ ! -e "$out/half.png" ] && grep -q "whole number" "$out/stderr" ||
  { echo "FAIL: n = 2.5: status $status, $(cat "$out/stderr")"; fail=1; }
# Smooth is a field: an option, or a file's; a smooth PNG has the shades of its antialiasing.
"$tool" --smooth -o "$out/smooth.png" && "$tool" --smooth -o "$out/smooth.curve" &&
  grep -qx 'smooth = on' "$out/smooth.curve" && "$tool" "$out/smooth.curve" -o "$out/smooth-file.png" &&
  same "$out/smooth.png" "$out/smooth-file.png" &&
  [ "$(identify -format %k "$out/smooth.png")" -gt 50 ] || { echo "FAIL: the smooth field"; fail=1; }

# Curve files: the options' file draws the options' picture, options win over a file, and a
# bad file is told with its line and writes nothing.
"$tool" --z "t/2" --t2 20 --x1 -9 --title "Half" -o "$out/half.curve" || { echo "FAIL: -o .curve"; fail=1; }
head -1 "$out/half.curve" | grep -qx "spacecurve 1" || { echo "FAIL: curve file's first line"; fail=1; }
grep -qx "title = Half" "$out/half.curve" || { echo "FAIL: curve file's title"; fail=1; }
"$tool" "$out/half.curve" -o "$out/fromfile.png" || { echo "FAIL: drawing a curve file"; fail=1; }
"$tool" --z "t/2" --t2 20 --x1 -9 -o "$out/fromoptions.png"
same "$out/fromfile.png" "$out/fromoptions.png" || { echo "FAIL: a file's picture differs from its options'"; fail=1; }
"$tool" "$out/half.curve" --z t --t2 12.56 --x1 -7 -o "$out/won.png"
same "$out/won.png" "$fixtures/helix.png" || { echo "FAIL: options did not win over the file"; fail=1; }
printf 'spacecurve 1\nx = t\nbogus = 1\n' >"$out/bad.curve"
"$tool" "$out/bad.curve" -o "$out/bad.png" 2>"$out/stderr"
[ $? = 1 ] && [ ! -e "$out/bad.png" ] && [ "$(cat "$out/stderr")" = "$out/bad.curve:3: unknown name \"bogus\"" ] ||
  { echo "FAIL: bad curve file: $(cat "$out/stderr")"; fail=1; }
"$tool" "$out/missing.curve" -o "$out/bad.png" 2>/dev/null; [ $? = 1 ] || { echo "FAIL: missing curve file"; fail=1; }
printf 'spacecurve 1\nt2 = 2*pi\nx1 = -7\n' >"$out/misread.curve"
"$tool" "$out/misread.curve" --x1 "4,2" -o "$out/misread-file.png" 2>"$out/stderr"
[ "$(cat "$out/stderr")" = "warning: $out/misread.curve: t2 2*pi is read as 2
warning: --x1 4,2 is read as 4" ] || { echo "FAIL: a file's misread values: $(cat "$out/stderr")"; fail=1; }
# A curve file longer than reading takes is refused before it is written.
"$tool" --note "$(head -c 70000 /dev/zero | tr '\0' n)" -o "$out/long.curve" 2>"$out/stderr"
[ $? = 1 ] && [ ! -e "$out/long.curve" ] && [ "$(cat "$out/stderr")" = \
  "spacecurve-render: cannot write $out/long.curve: too large for a curve file (more than 64 kB)" ] ||
  { echo "FAIL: a curve file too long to read: $(cat "$out/stderr")"; fail=1; }
"$tool" -o "$out/picture.jpg" 2>/dev/null; [ $? = 2 ] && [ ! -e "$out/picture.jpg" ] ||
  { echo "FAIL: an unknown ending was written"; fail=1; }
"$tool" -o "$out/noending" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: no ending was written"; fail=1; }

# Adaptive sampling: undefined stretches are notes and the picture is written (exit 0); off is
# the golden picture; a switch takes on or off only.
"$tool" --x "ln(t-1)" --t2 5 --adaptive -o "$out/log.png" 2>"$out/stderr"
[ $? = 0 ] && [ -s "$out/log.png" ] && [ "$(cat "$out/stderr")" = "note: x(r,s)= is undefined for t from 0 to 1
note: The arc is left out: it is undefined up to t = 1
note: The radius and the guide line are left out: the curve is undefined where the arc ends" ] ||
  { echo "FAIL: --adaptive notes: $(cat "$out/stderr")"; fail=1; }
# A pole is a break in the curve, told where it is.
"$tool" --x "1/(t-0.37)" --y t --z 0 --t1 0 --t2 1 --adaptive -o "$out/pole.png" 2>"$out/stderr"
[ $? = 0 ] && grep -qx "note: x(r,s)= runs off to infinity near t = 0.37" "$out/stderr" ||
  { echo "FAIL: --adaptive pole note: $(cat "$out/stderr")"; fail=1; }
# An arc's end far beyond the picture is cut as the curve is: a picture with its note.
"$tool" --adaptive --x 'exp(700*t)' --t0 0.5 -o "$out/far.png" 2>"$out/stderr"
[ $? = 0 ] && [ -s "$out/far.png" ] &&
  [ "$(cat "$out/stderr")" = "note: x(r,s)= is undefined for t from 1.014 to 12.56" ] ||
  { echo "FAIL: --adaptive with a far-off arc end: $(cat "$out/stderr")"; fail=1; }
# Refinement that runs out of samples says so.
"$tool" --adaptive --x '2*sin(3000*t)' --y '2*cos(3000*t)' -o "$out/dense.png" 2>"$out/stderr"
[ $? = 0 ] && [ "$(cat "$out/stderr")" = "note: Parts of the curve may be off by more than a pixel: refinement stops at 65536 samples" ] ||
  { echo "FAIL: --adaptive out of samples: $(cat "$out/stderr")"; fail=1; }
"$tool" --adaptive=off -o "$out/off.png" && same "$out/off.png" "$fixtures/helix.png" ||
  { echo "FAIL: --adaptive=off is not the golden picture"; fail=1; }
"$tool" --adaptive -o "$out/on.png" && ! same "$out/on.png" "$fixtures/helix.png" ||
  { echo "FAIL: --adaptive drew the equal steps"; fail=1; }
"$tool" --adaptive=maybe -o "$out/x.png" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: --adaptive=maybe"; fail=1; }
"$tool" --adaptive --x "ln(0)" -o "$out/none.png" 2>"$out/stderr"
[ $? = 1 ] && grep -q "^error: Záporný argument logaritmu" "$out/stderr" ||
  { echo "FAIL: nothing to draw is still an error: $(cat "$out/stderr")"; fail=1; }

# The moving point: t0 = 1 is the golden picture; elsewhere the overlay moves; the frame and
# the circle draw; --geometry prints the numbers (no picture without -o).
"$tool" --t0 1 -o "$out/t0.png" && same "$out/t0.png" "$fixtures/helix.png" ||
  { echo "FAIL: --t0 1 is not the golden picture"; fail=1; }
"$tool" --t0 3 -o "$out/t3.png" && ! same "$out/t3.png" "$fixtures/helix.png" ||
  { echo "FAIL: --t0 3 did not move the arc"; fail=1; }
"$tool" --t0 3 --frame --circle -o "$out/frame.png" && ! same "$out/frame.png" "$out/t3.png" ||
  { echo "FAIL: --frame --circle drew nothing"; fail=1; }
printf 'spacecurve 1\nt0 = 3\nframe = on\ncircle = on\n' >"$out/frame.curve"
"$tool" "$out/frame.curve" -o "$out/frame-file.png" && same "$out/frame-file.png" "$out/frame.png" ||
  { echo "FAIL: t0, frame and circle from a file"; fail=1; }
# The default helix (2.8 cos t, 2.8 sin t, t) at t = 2: kappa = 2.8/8.84, tau = 1/8.84,
# s = 2 sqrt(8.84).
"$tool" --geometry --t0 2 >"$out/geometry" 2>"$out/stderr"
[ $? = 0 ] && [ ! -s "$out/stderr" ] &&
  [ "$(cut -d' ' -f1 "$out/geometry" | tr '\n' ' ')" = "t point tangent normal binormal speed curvature torsion arc_length curvature_centre osculating_sphere_centre osculating_sphere_radius " ] &&
  awk '$1 == "curvature" { k = $2 } $1 == "torsion" { w = $2 } $1 == "arc_length" { s = $2 }
       END { exit !(k / (2.8 / 8.84) - 1 < 1e-12 && 1 - k / (2.8 / 8.84) < 1e-12 &&
                    w * 8.84 - 1 < 1e-12 && 1 - w * 8.84 < 1e-12 &&
                    s / (2 * sqrt(8.84)) - 1 < 1e-12 && 1 - s / (2 * sqrt(8.84)) < 1e-12) }' "$out/geometry" ||
  { echo "FAIL: --geometry of the helix: $(cat "$out/geometry" "$out/stderr")"; fail=1; }
"$tool" --geometry --x "2*t" --y "t" --z "1" --t0 3 | grep -q "^torsion undefined" ||
  { echo "FAIL: --geometry of a line has a torsion"; fail=1; }
# The length goes across a kink; a coordinate that cannot be computed, or faults, makes the
# point undefined (never the failure value 1e+20), and the tool still ends well.
[ "$("$tool" --geometry --x 'abs(t)' --y t --z 0 --t1 -1 --t0 1 | grep '^arc_length')" = \
  "arc_length 2.8284271247461903" ] || { echo "FAIL: --geometry across a kink"; fail=1; }
for y in 'ln(t)' 'exp(1000000+t)'; do
  "$tool" --geometry --x 'abs(t)' --y "$y" --t1 -1 --t0 0 >"$out/geometry" 2>"$out/stderr" &&
    grep -q '^point undefined y is undefined at t = 0' "$out/geometry" &&
    ! grep -q '1e+20' "$out/geometry" && [ ! -s "$out/stderr" ] ||
    { echo "FAIL: --geometry with y = $y: $(cat "$out/geometry" "$out/stderr")"; fail=1; }
done
# A fractional power of a number below 0 has no value: a message of its own, and with adaptive
# sampling a gap told as a note; t^0.5 from 0 starts at 0.
"$tool" --x 't^0.5' --y t --z 0 --t1 -1 --t2 1 -o "$out/root.png" 2>"$out/stderr"; [ $? = 1 ] &&
  grep -q 'A power of a negative number with a fractional exponent' "$out/stderr" ||
  { echo "FAIL: t^0.5 from -1: $(cat "$out/stderr")"; fail=1; }
"$tool" --adaptive --x 't^0.5' --y t --z 0 --t1 -1 --t2 1 -o "$out/root.png" 2>"$out/stderr" &&
  grep -q '^note: x(r,s)= is undefined for t from -1 to' "$out/stderr" ||
  { echo "FAIL: t^0.5 from -1, adaptive: $(cat "$out/stderr")"; fail=1; }
[ "$("$tool" --geometry --x 't^0.5' --y t --z 0 --t0 0 | grep '^point')" = "point 0 0 0" ] ||
  { echo "FAIL: t^0.5 at 0 is not 0"; fail=1; }
# A length that ran out of pieces before its precision gives the bound of its error beside it,
# or inf where nothing bounds it.
"$tool" --geometry --x '(-sqrt(((2*t)+t)))' --y 'cos(sin(((1.2*t)*(t+0.7))))' \
  --z '(ln(t)*(t-(t+0.3)))' --t1 27.038 --t0 24.6037 | grep -Eq '^arc_length -[0-9.e+]+ [0-9.e+-]+$' ||
  { echo "FAIL: --geometry gives no error bound of a length short of its precision"; fail=1; }
"$tool" --geometry --x 'sqrt(abs(sin(40*t)))*t' --y t --z 0 --t0 50 | grep -Eq '^arc_length [0-9.e+]+ inf$' ||
  { echo "FAIL: --geometry bounds a length that nothing bounds"; fail=1; }
"$tool" --geometry --t0 2 -o "$out/geometry.png" >/dev/null && [ -s "$out/geometry.png" ] ||
  { echo "FAIL: --geometry with -o wrote no picture"; fail=1; }
# --special-points: a line a point, KIND T LO HI "X Y Z" by tabs (and U, over|under for a
# crossing); the default helix's curvature and torsion are constant; the picture is unchanged.
"$tool" --special-points >"$out/special" 2>"$out/stderr"
[ $? = 0 ] && [ ! -s "$out/stderr" ] && grep -q $'^constant-curvature\t-\t0\t12.56\t' "$out/special" &&
  grep -q $'^constant-torsion\t-\t0\t12.56\t' "$out/special" &&
  awk -F'\t' '!(($1 == "crossing" && NF == 7 && ($7 == "over" || $7 == "under")) ||
               ($1 ~ /^(stationary|inflection|zero-torsion|vertex|curvature-(max|min)|torsion-(max|min)|unresolved|constant-(curvature|torsion))$/ &&
                NF == 5)) || split($5, p, " ") != 3 { exit 1 }' "$out/special" ||
  { echo "FAIL: --special-points of the helix: $(cat "$out/special" "$out/stderr")"; fail=1; }
[ "$("$tool" --special-points --x t --y 't^3' --z 't^5' --t1 -1 --t2 1 | grep '^inflection' | cut -f1,2,5)" = \
  $'inflection\t0\t0 0 0' ] || { echo "FAIL: --special-points: the inflection of (t, t^3, t^5)"; fail=1; }
"$tool" --special-points -o "$out/special.png" >/dev/null && same "$out/special.png" "$fixtures/helix.png" ||
  { echo "FAIL: --special-points changed the picture"; fail=1; }
# --special-marks marks them on the picture (the helix's crossing); off, the golden picture.
"$tool" --special-marks -o "$out/marks.png" && ! same "$out/marks.png" "$fixtures/helix.png" &&
  [ "$(convert "$out/marks.png" -fill black +opaque 'rgb(30,30,30)' -fill white -opaque 'rgb(30,30,30)' \
       -format '%[fx:round(mean*w*h)]' info:)" -gt 8 ] ||
  { echo "FAIL: --special-marks marked nothing"; fail=1; }
"$tool" --special-marks=off -o "$out/nomarks.png" && same "$out/nomarks.png" "$fixtures/helix.png" ||
  { echo "FAIL: --special-marks=off is not the golden picture"; fail=1; }

# Animations: the frames, their size and delay read back; frame 0 is the exact picture; the
# same options give the same bytes; a failed write leaves nothing.
"$tool" --animate turn --frames 12 --delay 35 -o "$out/turn.gif" 2>"$out/stderr"
[ $? = 0 ] && [ ! -s "$out/stderr" ] &&
  [ "$(identify -format '%T %W %H\n' "$out/turn.gif" | sort -u)" = "4 600 600" ] &&
  [ "$(identify "$out/turn.gif" | wc -l)" = 12 ] &&
  identify -verbose "$out/turn.gif[0]" | grep -q "Iterations: 0" ||
  { echo "FAIL: --animate turn: $(identify "$out/turn.gif" 2>&1 | head -3) $(cat "$out/stderr")"; fail=1; }
convert "$out/turn.gif[0]" "$out/turn0.png" && same "$out/turn0.png" "$fixtures/helix.png" ||
  { echo "FAIL: frame 0 of the turn is not the exact picture"; fail=1; }
convert "$out/turn.gif" -coalesce "$out/turn-%d.png" &&
  "$tool" --alpha 90 -o "$out/a90.png" && same "$out/turn-2.png" "$out/a90.png" ||
  { echo "FAIL: frame 2 of 12 is not the view turned 60 degrees"; fail=1; }
"$tool" --animate turn --frames 12 --delay 35 -o "$out/turn2.gif" && cmp -s "$out/turn.gif" "$out/turn2.gif" ||
  { echo "FAIL: two runs differ"; fail=1; }
# Any number of workers writes the same bytes, frames that fail included, told once each.
for jobs in 1 2 3; do
  "$tool" --animate turn --frames 12 --delay 35 --jobs $jobs -o "$out/jobs$jobs.gif" &&
    cmp -s "$out/turn.gif" "$out/jobs$jobs.gif" ||
    { echo "FAIL: --jobs $jobs writes other bytes"; fail=1; }
  "$tool" --animate point --frames 9 --x 'ln(t-5)' --jobs $jobs -o "$out/fails$jobs.gif" 2>"$out/fails$jobs"
  [ $? = 1 ] && [ "$(grep -c '^error:' "$out/fails$jobs")" = 1 ] &&
    cmp -s "$out/fails1.gif" "$out/fails$jobs.gif" && cmp -s "$out/fails1" "$out/fails$jobs" ||
    { echo "FAIL: failing frames with --jobs $jobs: $(cat "$out/fails$jobs")"; fail=1; }
done
# Frames failing in the floor, in the arc (each frame then carries no pen of the one before)
# and in the curve: the same bytes for any number of workers.
for case in "--x ln(t-5)" "--x ln(8-t) --y t --z t --t1 0 --t2 10" "--z ln(t-5)"; do
  for jobs in 1 2 3 8; do
    # shellcheck disable=SC2086
    "$tool" --animate point --frames 40 $case --jobs $jobs -o "$out/case$jobs.gif" 2>/dev/null
    cmp -s "$out/case1.gif" "$out/case$jobs.gif" ||
      { echo "FAIL: $case with --jobs $jobs writes other bytes"; fail=1; }
  done
done
# A sketch refused before anything is drawn writes nothing: an older file stays as it was.
for ending in png svg gif; do
  echo older >"$out/refused.$ending"
  extra=(); [ "$ending" = gif ] && extra=(--animate turn --frames 3)
  "$tool" --x.2 'cos(t)' --y.2 'sin(t)' "${extra[@]}" -o "$out/refused.$ending" 2>"$out/stderr"
  [ $? = 1 ] && [ "$(cat "$out/refused.$ending")" = older ] && grep -q 'curve 2 has no z' "$out/stderr" ||
    { echo "FAIL: a refused sketch wrote $ending: $(cat "$out/stderr")"; fail=1; }
done
"$tool" --animate turn --jobs 0 -o "$out/x.gif" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: --jobs 0"; fail=1; }
# The progress line: on a terminal only, and not with --quiet.
script -qec "'$tool' --animate turn --frames 40 -o '$out/pty.gif'" /dev/null >"$out/pty" &&
  grep -q 'frame [0-9]* of 40' "$out/pty" ||
  { echo "FAIL: no progress line on a terminal: $(od -c "$out/pty" | head -3)"; fail=1; }
script -qec "'$tool' --animate turn --frames 40 --quiet -o '$out/pty.gif'" /dev/null >"$out/pty" &&
  [ ! -s "$out/pty" ] || { echo "FAIL: --quiet still shows progress"; fail=1; }
"$tool" --animate turn --frames 40 -o "$out/pipe.gif" 2>&1 | cat >"$out/pipe" && [ ! -s "$out/pipe" ] ||
  { echo "FAIL: progress written into a pipe: $(cat "$out/pipe")"; fail=1; }
"$tool" --animate point --frames 5 --t1 1 --t2 3 --frame -o "$out/point.gif" &&
  convert "$out/point.gif" -coalesce "$out/point-%d.png" &&
  "$tool" --t1 1 --t2 3 --t0 1 --frame -o "$out/p0.png" && same "$out/point-0.png" "$out/p0.png" &&
  "$tool" --t1 1 --t2 3 --t0 2.5 --frame -o "$out/p3.png" && same "$out/point-3.png" "$out/p3.png" ||
  { echo "FAIL: --animate point frames are not the point's pictures"; fail=1; }
"$tool" --animate turn -o /dev/full 2>"$out/stderr"; [ $? = 1 ] && grep -q "cannot write /dev/full" "$out/stderr" ||
  { echo "FAIL: /dev/full: $(cat "$out/stderr")"; fail=1; }
mkdir -p "$out/locked" && touch "$out/locked/x.gif.keep" && chmod 0555 "$out/locked"
if [ ! -w "$out/locked" ]; then  # not as root, who writes anywhere
  "$tool" --animate turn -o "$out/locked/x.gif" 2>/dev/null; [ $? = 1 ] && [ "$(ls "$out/locked")" = "x.gif.keep" ] ||
    { echo "FAIL: an unwritable folder"; fail=1; }
fi
chmod 0755 "$out/locked"
"$tool" --animate turn -o "$out/inside.png/x.gif" 2>/dev/null; [ $? = 1 ] || { echo "FAIL: a file as a folder"; fail=1; }
"$tool" --animate spin -o "$out/x.gif" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: --animate spin"; fail=1; }
"$tool" --animate turn -o "$out/x.png" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: --animate to a PNG"; fail=1; }
"$tool" -o "$out/x.gif" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: a GIF without --animate"; fail=1; }
"$tool" --animate turn --frames 0 -o "$out/x.gif" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: --frames 0"; fail=1; }
[ ! -e "$out/x.gif" ] || { echo "FAIL: a usage error wrote a GIF"; fail=1; }

# Reading the picture: labels, colours and arrows in every output; texts stay texts and
# arrowheads paths; the exact picture keeps its few colours (unsmoothed text).
cues=(--labels --colour-by t --arrows)
"$tool" "${cues[@]}" -o "$out/cues.png" 2>"$out/stderr" && [ ! -s "$out/stderr" ] &&
  ! same "$out/cues.png" "$fixtures/helix.png" ||
  { echo "FAIL: cues in the exact PNG: $(cat "$out/stderr")"; fail=1; }
colours=$(identify -format '%k' "$out/cues.png")
[ "$colours" -ge 60 ] && [ "$colours" -le 100 ] || { echo "FAIL: the cued PNG has $colours colours"; fail=1; }
"$tool" "${cues[@]}" -o "$out/cues.svg" && grep -q '>z</text>' "$out/cues.svg" &&
  grep -q '>12.56</text>' "$out/cues.svg" && grep -q 'fill="#440154"' "$out/cues.svg" ||
  { echo "FAIL: cues in the SVG"; fail=1; }
"$tool" "${cues[@]}" -o "$out/cues.pdf" && pdftotext "$out/cues.pdf" - | grep -q "12.56" ||
  { echo "FAIL: cues in the PDF"; fail=1; }
"$tool" "${cues[@]}" --scale 2 -o "$out/cues2.png" && [ "$(identify -format '%w' "$out/cues2.png")" = 1200 ] ||
  { echo "FAIL: cues in the smooth PNG"; fail=1; }
"$tool" --colour-by depth --labels --animate turn --frames 8 -o "$out/depth.gif" 2>"$out/stderr" &&
  convert "$out/depth.gif[0]" "$out/depth0.png" && "$tool" --colour-by depth --labels -o "$out/depth.png" &&
  same "$out/depth0.png" "$out/depth.png" ||
  { echo "FAIL: a GIF of the depth colours: $(cat "$out/stderr")"; fail=1; }
"$tool" --colour-by red -o "$out/x.png" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: --colour-by red"; fail=1; }
"$tool" --labels=off --colour-by off --arrows=off -o "$out/off-cues.png" && same "$out/off-cues.png" "$fixtures/helix.png" ||
  { echo "FAIL: the cues off are not the golden picture"; fail=1; }

# Every field the usage lists, set away from its default, reaches the curve file and comes
# back from it the same.
options=()
expected=()
while read -r option value _; do
  name=${option#--}
  case $value in
    EXPR) v="t*2" ;;
    V) v="2.5" ;;
    N) v="45" ;;
    COLOUR) v="#12ab9f" ;;
    FILE) v="/nowhere/$name.csv" ;;
    LIST) v="evolute,involute" ;;
    *\|*) v=${value##*|} ;;
    *) options+=("--$name"); expected+=("$name = on"); continue ;;
  esac
  options+=("--$name" "$v")
  expected+=("$name = $v")
done < <("$tool" --help | sed -n '/turns it off):$/,/^  --title/p' | grep '^  --' | grep -v '^  --title')
[ ${#expected[@]} -ge 17 ] || { echo "FAIL: the usage lists ${#expected[@]} fields"; fail=1; }
"$tool" "${options[@]}" -o "$out/every.curve" && "$tool" "$out/every.curve" -o "$out/again.curve" &&
  cmp -s "$out/every.curve" "$out/again.curve" ||
  { echo "FAIL: every field through a file: $(diff "$out/every.curve" "$out/again.curve")"; fail=1; }
for line in "${expected[@]}"; do
  grep -qxF "$line" "$out/every.curve" || { echo "FAIL: $line is not in the file"; fail=1; }
done
"$tool" --bogus 1 -o x.png 2>/dev/null; [ $? = 2 ] || { echo "FAIL: unknown option"; fail=1; }
# Usage errors: each a status of 2, the problem and a line pointing to --help, and nothing
# written.
while IFS='|' read -r args said; do
  read -ra words <<<"$args"
  told=$("$tool" "${words[@]}" 2>&1 >/dev/null)
  status=$("$tool" "${words[@]}" >/dev/null 2>&1; echo $?)
  [ "$status" = 2 ] && [ "$told" = "spacecurve-render: $said
Try 'spacecurve-render --help' for more information." ] ||
    { echo "FAIL: $args: status $status, said: $told"; fail=1; }
done <<'CASES'
--x1|--x1 needs a value
-o|-o needs a value
--frame=maybe -o u.png|--frame is on or off
--colour-by red -o u.png|--colour-by is one of off, t or depth
--tt -o u.png|unknown option --tt
--t -o u.png|--t is ambiguous: it may be --title --totals --t1 --t2 --t0 --tube --t1.2 --t2.2 --t1.3 --t2.3 --t1.4 --t2.4 --t1.5 --t2.5 --t1.6 --t2.6 --t1.7 --t2.7 --t1.8 --t2.8
--col x -o u.png|--col is ambiguous: it may be --colour-by --colour.2 --colour.3 --colour.4 --colour.5 --colour.6 --colour.7 --colour.8
--geometry=1|--geometry takes no value
--geom=1|--geometry takes no value
--version=1|--version takes no value
--help=1|--help takes no value
--quiet=yes -o u.png|--quiet takes no value
-x -o u.png|unknown option -x
a.curve b.curve -o u.png|one curve file at most: b.curve
--jobs 65 --animate turn -o u.gif|--jobs takes a whole number from 1 to 64
--frames=0 --animate turn -o u.gif|--frames takes a whole number from 1 to 1000
--size 99x600 -o u.png|--size takes WxH, each from 100 to 8000
--size 800 -o u.png|--size takes WxH, each from 100 to 8000
--size 8001x600 -o u.png|--size takes WxH, each from 100 to 8000
--animate n -o u.gif|--animate is turn, point, r, s, c or j
--size 8000x8000 --scale 8 -o u.png|8000x8000 at --scale 8 is 4,096,000,000 pixels, over the limit of 100,000,000 (width x height x scale x scale)
--size 7000x3572 --scale 2 -o u.png|7000x3572 at --scale 2 is 100,016,000 pixels, over the limit of 100,000,000 (width x height x scale x scale)
CASES
[ -e u.png ] || [ -e u.gif ] && { echo "FAIL: a usage error wrote a file"; fail=1; }
# A value that starts with a dash is a value; a long option may be shortened where it is the only
# one that starts so; after "--" every word is a file's name.
"$tool" --x1 -5 --lab --colour-b=t -o "$out/dash.curve" &&
  grep -qx 'x1 = -5' "$out/dash.curve" && grep -qx 'labels = on' "$out/dash.curve" &&
  grep -qx 'colour-by = t' "$out/dash.curve" || { echo "FAIL: values and short names"; fail=1; }
(cd "$out" && cp dash.curve ./--x1 && "$tool" -o dashed.curve -- --x1) &&
  grep -qx 'x1 = -5' "$out/dashed.curve" || { echo "FAIL: a file's name after --"; fail=1; }
# A curve through 400 points of the default helix is the default picture, whatever folder the
# curve file that names its table is read from; a bad table is told with its line and nothing is
# written; the point's numbers say where they come from.
awk 'BEGIN { print "t;x;y;z"; for (k = 0; k < 400; k++) { t = 12.56 * k / 399
  printf "%.17g;%.17g;%.17g;%.17g\n", t, 2.8 * cos(t), 2.8 * sin(t), t } }' >"$out/helix.csv"
"$tool" --points "$out/helix.csv" -o "$out/points.png" && same "$out/points.png" "$fixtures/helix.png" ||
  { echo "FAIL: the helix from its points"; fail=1; }
(cd "$out" && "$tool" --points helix.csv -o table.curve) && grep -qx 'points = helix.csv' "$out/table.curve" &&
  (cd / && "$tool" "$out/table.curve" -o "$out/table.png") && same "$out/table.png" "$fixtures/helix.png" ||
  { echo "FAIL: a curve file's table beside it"; fail=1; }
[ "$("$tool" --points "$out/helix.csv" --t0 5 --geometry | head -n 1)" = "from 400 points" ] ||
  { echo "FAIL: the numbers of a curve from points"; fail=1; }
printf '0,0,0,0\n1,1,0\n' >"$out/bad.csv"
"$tool" --points "$out/bad.csv" -o "$out/bad.png" 2>"$out/stderr"
[ $? = 1 ] && [ ! -e "$out/bad.png" ] &&
  grep -qxF "error: $out/bad.csv:2: a row of 3 values where the first has 4" "$out/stderr" ||
  { echo "FAIL: a bad table: $(cat "$out/stderr")"; fail=1; }
# Totals, a line each for scripts: the helix turns by kappa s, the circle by 2 pi and closes.
"$tool" --totals >"$out/totals" 2>"$out/stderr" &&
  [ "$(cut -f1 "$out/totals" | tr '\n' ';')" = "total curvature;total torsion;closed;" ] &&
  awk -F'\t' 'NR == 1 { k = $2 / (2.8 * 12.56 / sqrt(8.84)); ok1 = k > 1 - 1e-12 && k < 1 + 1e-12 && $3 < 1e-9 }
    NR == 2 { t = $2 / (12.56 / sqrt(8.84)); ok2 = t > 1 - 1e-12 && t < 1 + 1e-12 }
    NR == 3 { ok3 = $2 == "no" } END { exit !(ok1 && ok2 && ok3) }' "$out/totals" && [ ! -s "$out/stderr" ] ||
  { echo "FAIL: --totals of the helix: $(cat "$out/totals" "$out/stderr")"; fail=1; }
"$tool" --totals --x "cos(t)" --y "sin(t)" --z 0 --t2 6.283185307179586 >"$out/totals" &&
  awk -F'\t' 'NR == 1 { ok1 = $2 - 6.283185307179586 < 1e-12 && 6.283185307179586 - $2 < 1e-12 }
    NR == 3 { ok3 = $2 == "yes" } END { exit !(ok1 && ok3) }' "$out/totals" ||
  { echo "FAIL: --totals of a circle: $(cat "$out/totals")"; fail=1; }
"$tool" --totals --x t --y "2*t" --z 0 | grep -qP '^total torsion\tundefined\t' ||
  { echo "FAIL: --totals of a line has a torsion"; fail=1; }
# A chart instead of the picture, in each kind of file, its axes named.
"$tool" --chart curvature -o "$out/chart.png" >"$out/stdout" 2>"$out/stderr" &&
  [ "$(identify -format '%wx%h' "$out/chart.png")" = 600x400 ] && [ ! -s "$out/stdout" ] &&
  [ ! -s "$out/stderr" ] || { echo "FAIL: --chart to PNG: $(cat "$out/stderr")"; fail=1; }
"$tool" --chart speed --chart-against s --size 500x300 -o "$out/chart.svg" &&
  grep -q 'speed |r′|' "$out/chart.svg" && grep -q 'arc length s' "$out/chart.svg" &&
  grep -q 'width="500' "$out/chart.svg" || { echo "FAIL: --chart to SVG"; fail=1; }
"$tool" --chart torsion -o "$out/chart.pdf" && [ "$(head -c 4 "$out/chart.pdf")" = "%PDF" ] ||
  { echo "FAIL: --chart to PDF"; fail=1; }
"$tool" --chart speed --t1 5 --t2 1 -o "$out/empty.png" 2>"$out/stderr" &&
  [ "$(cat "$out/stderr")" = "note: t2 is not above t1: the chart is empty" ] ||
  { echo "FAIL: an empty chart: $(cat "$out/stderr")"; fail=1; }
"$tool" --chart speed --y "sqrt(t-3)" -o "$out/open.png" 2>"$out/stderr" &&
  grep -qx "note: the chart is open where it has no value: y is undefined at t = 0: .*" "$out/stderr" ||
  { echo "FAIL: an open chart: $(cat "$out/stderr")"; fail=1; }
"$tool" --chart torsion --t0 9 -o "$out/moved.png" && ! same "$out/moved.png" "$out/chart.png" ||
  { echo "FAIL: the chart's line does not follow t0"; fail=1; }
while IFS='|' read -r args said; do
  IFS=' ' read -ra words <<<"$args"
  (cd "$out" && "$tool" "${words[@]}" 2>"$out/stderr")
  [ $? = 2 ] && grep -qF -- "$said" "$out/stderr" || { echo "FAIL: $args: $(cat "$out/stderr")"; fail=1; }
done <<'CASES'
--chart-against s -o c.png|--chart-against needs --chart
--chart bend -o c.png|--chart is curvature, torsion or speed
--chart speed --chart-against u -o c.png|--chart-against is t or s
--chart speed -o c.curve|--chart writes OUT.png, OUT.svg or OUT.pdf
--totals --chart speed|--chart needs -o OUT
CASES
"$tool" 2>/dev/null; [ $? = 2 ] || { echo "FAIL: missing -o"; fail=1; }
"$tool" --help | grep -q Usage || { echo "FAIL: --help"; fail=1; }
[ $fail = 0 ] && echo "render tool: all checks passed"
exit $fail
