#!/usr/bin/env bash
# A curve from a table of points in the real program: File, Open points… and the file dialog
# draw the curve through the table's points; a bad table is told in an error box, with its line,
# and the picture stays; Ctrl+Z takes the curve back to its expressions.
set -u
source "$(dirname "$0")/x11_lib.sh"
# Two turns of a five-lobed spiral, x;y;z with decimal commas and t the length along it.
awk 'BEGIN { print "x;y;z"; for (k = 0; k < 300; k++) { t = 4 * atan2(0, -1) * k / 299
  r = 1 + 0.3 * cos(5 * t); s = sprintf("%.15g;%.15g;%.15g", r * cos(t), r * sin(t), t / 2)
  gsub(/\./, ",", s); print s } }' >"$out/spiral.csv"
printf 't,x,y,z\n0,0,0,0\n1,1,0,zero\n' >"$out/bad.csv"
start_program
window=$(xdotool search --onlyvisible --name " — spacecurve$" | head -1)
[ -n "$window" ] || { note "no curve window"; exit 1; }
dialog() { xdotool search --onlyvisible --name "^Open a table of points$"; }
open_points() {  # path: File, Open points…, the path typed into the dialog
  # A busy machine may open the menu later than the key after it comes: then again.
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" alt+f
    sleep 0.5
    xdotool key p
    wait_for dialog && break
    xdotool key Escape Escape
  done
  dialog >/dev/null || note "no dialog"
  xdotool windowfocus --sync "$(dialog | head -1)"
  xdotool type --delay 10 "$1"
  xdotool key Return
}
open_points "$out/spiral.csv"
picture_becomes "$out/spiral.png" --points "$out/spiral.csv" || note "the curve through the points"

open_points "$out/bad.csv"
# The box the curve window tells a file's trouble in, named by the program's title.
told() { xdotool search --onlyvisible --name "^spacecurve$" | head -1; }
shown() { [ -n "$(told)" ]; }
gone() { [ -z "$(told)" ]; }
wait_for shown || note "no box for a bad table"
box=$(told)
[ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
wait_for gone || note "the box did not close"
picture_becomes "$out/still.png" --points "$out/spiral.csv" || note "a bad table changed the picture"

xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+z
picture_becomes "$out/back.png" || note "Ctrl+Z did not take the curve back to its expressions"
[ $fail = 0 ] && echo "x11 points: all checks passed"
exit $fail
