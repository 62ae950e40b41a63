#!/usr/bin/env bash
# Typing with real keys into every kind of box of every window, reached by Tab: the point's
# t0, a parameter's value and a further curve's z in the curve window, each with a wheel turn
# over the picture in the middle of the typing, and the panel's z; the work saved and read back. Then Undo and Redo
# with an edit not yet left in the panel. Twice: with quick plots drawn on the windows' thread,
# and with slow ones (refined, of a wild curve) drawn on the worker.
set -u
source "$(dirname "$0")/x11_lib.sh"
field() { sed -n "s/^$1 = //p" "$2"; }

# A wheel notch in over the middle of the picture, the keyboard's focus staying where it is.
wheel_in_picture() {
  local at
  at=$(xdotool getwindowgeometry "$view" | awk '/Position/ {print $2}')
  xdotool mousemove --sync $((${at%,*} + 300)) $((${at#*,} + 300)) click 4
  sleep 0.5
}
modified() { stat -c %.9Y "$1"; }
save_to() {  # path of the open file: Ctrl+S in the curve window, and the file written
  local before
  before=$(modified "$1")
  xdotool windowfocus --sync "$curve_window"
  wait_for active_is "$curve_window"
  xdotool key ctrl+s
  for _ in $(seq 100); do [ "$(modified "$1")" != "$before" ] && return 0; sleep 0.1; done
  return 1
}

lesson() {  # run x-expression adaptive
  local run=$1 saved=$out/$1.curve
  printf 'spacecurve 1\nx = %s\nadaptive = %s\nx.2 = cos(t)\ny.2 = sin(t)\nz.2 = t/2\n' \
    "$2" "$3" >"$saved"
  first_picture=("$saved")
  start_program "$saved"
  curve_window=$(xdotool search --name " — spacecurve$" | head -1)
  [ -n "$curve_window" ] || { note "$run: no curve window"; return; }
  xdotool windowfocus --sync "$curve_window"
  wait_for active_is "$curve_window" || note "$run: the curve window never had the focus"
  # By Tab from the first control, the point's slider: t0's box is the next, r's value box five
  # on, curve 2's z box nine after that (the rows in reading order).
  for box in "1 2 .5" "5 1 .5" "9 t /3"; do
    read -r tabs first rest <<<"$box"
    for _ in $(seq "$tabs"); do xdotool key Tab; done
    sleep 0.2
    xdotool key ctrl+a
    xdotool type --delay 20 "$first"
    wheel_in_picture
    xdotool type --delay 20 "$rest"
    sleep 0.3
  done
  xdotool key Tab
  sleep 0.3
  # The panel's z, typed and left by Tab.
  xdotool windowfocus --sync "$panel"
  wait_for active_is "$panel"
  type_into 100 158 "t/5"
  xdotool key Tab
  save_to "$saved" || { note "$run: nothing was saved"; return; }
  [ "$(field t0 "$saved")" = "2.5" ] || note "$run: t0 is '$(field t0 "$saved")'"
  [ "$(field r "$saved")" = "1.5" ] || note "$run: r is '$(field r "$saved")'"
  [ "$(field z.2 "$saved")" = "t/3" ] || note "$run: z.2 is '$(field z.2 "$saved")'"
  [ "$(field z "$saved")" = "t/5" ] || note "$run: z is '$(field z "$saved")'"
  [ "$(field x1 "$saved")" != "-7" ] || note "$run: the wheel did not zoom"
  come_back  # the panel's activation draws what was typed there
  picture_becomes "$out/$run.png" "$saved" || note "$run: the picture is not the file's"

  # Undo and Redo with an edit the panel's z box holds, not yet left: it is a step of its own.
  xdotool windowfocus --sync "$panel"
  wait_for active_is "$panel"
  type_into 100 158 "t/4"
  xdotool windowfocus --sync "$view"
  wait_for active_is "$view"
  xdotool key ctrl+z
  sleep 0.5
  save_to "$saved" || note "$run: not saved after Undo"
  [ "$(field z "$saved")" = "t/5" ] || note "$run: after Undo z is '$(field z "$saved")'"
  xdotool windowfocus --sync "$view"
  wait_for active_is "$view"
  xdotool key ctrl+shift+z
  sleep 0.5
  save_to "$saved" || note "$run: not saved after Redo"
  [ "$(field z "$saved")" = "t/4" ] || note "$run: after Redo z is '$(field z "$saved")'"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

lesson inline "r*cos(t)" off
lesson worker "r*cos(t)+sin(40*t)*cos(37*t)/9+sin(sin(sin(sin(sin(t)))))/9" on
[ $fail = 0 ] && echo "x11 typing: all checks passed"
exit $fail
