#!/usr/bin/env bash
# The moving point in the real program: Right in the picture moves it a hundredth of [t1, t2]
# (and no further than t2, however often it is pressed), Space plays and pauses it, and the
# curve window's readout follows.
set -u
source "$(dirname "$0")/x11_lib.sh"
start_program
curve_window=$(xdotool search --name " — spacecurve$" | head -1)
[ -n "$curve_window" ] || { note "no curve window"; exit 1; }
readout() { import -window "$curve_window" "$1"; }
readout "$out/readout-before.png"

xdotool windowfocus --sync "$view"
wait_for active_is "$view"
xdotool key Right
picture_becomes "$out/right.png" --t0 1.1256 || note "Right did not move the point to 1.1256"
readout "$out/readout-right.png"
[ "$(differ "$out/readout-before.png" "$out/readout-right.png")" != "0" ] ||
  note "the readout did not change"
xdotool key Left Left
picture_becomes "$out/left.png" --t0 0.8744 || note "Left did not move the point back"

# Pressed far more often than there are steps: the point stops at t2.
xdotool key --delay 2 --repeat 150 Right
picture_becomes "$out/end.png" --t0 12.56 || note "the point did not stop at t2"

# Space plays: the picture keeps changing; Space again pauses: it stays.
xdotool key space
moving() {
  grab_picture "$out/a.png"
  sleep 0.3
  grab_picture "$out/b.png"
  [ "$(differ "$out/a.png" "$out/b.png")" != "0" ]
}
wait_for moving || note "Space did not play the point"
xdotool key space
still() {
  grab_picture "$out/a.png"
  sleep 0.3
  grab_picture "$out/b.png"
  [ "$(differ "$out/a.png" "$out/b.png")" = "0" ]
}
wait_for still || note "Space did not pause the point"
kill -0 "$pid" || note "the program ended"
[ "$(error_boxes)" = "0" ] || note "an error box came up"
[ $fail = 0 ] && echo "x11 point: all checks passed"
exit $fail
