#!/usr/bin/env bash
# The chart in the real program: chosen from the curve window's View menu with the keyboard,
# it opens under the readout; a click on it moves the point there and the picture follows; a
# drag takes the point along.
set -u
source "$(dirname "$0")/x11_lib.sh"
start_program
curve_window=$(xdotool search --name " — spacecurve$" | head -1)
[ -n "$curve_window" ] || { note "no curve window"; exit 1; }
height() { xdotool getwindowgeometry "$curve_window" | awk '/Geometry/ {split($2, s, "x"); print s[2]}'; }
before=$(height)
xdotool windowfocus --sync "$curve_window"
wait_for active_is "$curve_window"
xdotool key alt+v
sleep 0.5
xdotool key h
sleep 0.3
xdotool key c
taller() { [ "$(height)" -gt "$before" ]; }
wait_for taller || note "the chart did not open under the readout"
# The chart's area starts 58 px into the pane and ends 12 px before its right edge (324 wide);
# the pane's bottom is 4 px above the window's.
eval "$(xdotool getwindowgeometry --shell "$curve_window")"
chart_at() {  # t, of the default range 0 to 12.56: the screen's x y on the chart
  echo $((X + 8 + 58 + $1 * (324 - 70) / 1256)) $((Y + HEIGHT - 4 - 170 + 80))
}
# The t0 box, as a person would copy it: right of the slider, which sits under the file's name
# (the notes, empty, take no room).
t0_box() {
  echo -n "(none)" | xclip -selection clipboard -i
  xdotool mousemove --sync $((X + 236 + 40)) $((Y + 62)) click 1
  sleep 0.3
  xdotool key ctrl+a ctrl+c
  wait_for clipboard_is_not "(none)"
  xclip -selection clipboard -o
}
clipboard_is_not() { [ "$(xclip -selection clipboard -o 2>/dev/null)" != "$1" ]; }
near() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a - b < 0.1 && b - a < 0.1) }'; }
xdotool mousemove --sync $(chart_at 600) click 1
t0=$(t0_box)
near "$t0" 6 || note "a click on the chart at t = 6 moved t0 to $t0"
picture_becomes "$out/click.png" --t0 "$t0" || note "the picture did not follow the click"
xdotool mousemove --sync $(chart_at 200) mousedown 1
for t in 300 400 500 600 700 800 900; do xdotool mousemove --sync $(chart_at $t); sleep 0.05; done
xdotool mouseup 1
t0=$(t0_box)
near "$t0" 9 || note "a drag on the chart to t = 9 moved t0 to $t0"
picture_becomes "$out/drag.png" --t0 "$t0" || note "the picture did not follow the drag"
kill -0 "$pid" || note "the program ended"
[ "$(error_boxes)" = "0" ] || note "an error box came up"
[ $fail = 0 ] && echo "x11 chart: all checks passed"
exit $fail
