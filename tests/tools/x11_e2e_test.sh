#!/usr/bin/env bash
# The real program on a real X server (Xvfb, the xcb platform), driven only through the X
# server with xdotool. Each picture grabbed from the screen is compared with what
# spacecurve-render draws for the same inputs.
set -u
source "$(dirname "$0")/x11_lib.sh"
start_program

# Start-up: the panel and the view window in their places, the helix in the view.
[ "$(geometry "$panel" | cut -d' ' -f1)" = "110,2" ] || note "panel at $(geometry "$panel")"
[ "$(geometry "$view")" = "50,220 600x600 " ] || note "view window at $(geometry "$view")"
xdotool search --onlyvisible --name "^CalculForm$" >/dev/null && note "evaluator window on screen"
picture_becomes "$out/start.png" || note "start-up picture"

# A new z expression and t2, then back to the panel from the view window.
type_into 100 158 "t/2"
type_into 247 132 "20"
come_back
picture_becomes "$out/typed.png" --z "t/2" --t2 20 || note "picture after typing"

# The up arrow of the horizontal angle: 35 degrees.
click_panel $((117 + 46 - 7)) $((41 + 6))
picture_becomes "$out/turned.png" --z "t/2" --t2 20 --alpha 35 || note "picture at 35 degrees"

# An expression that fails: the error box, and the partial picture behind it.
type_into 100 106 "LN(t)"
come_back
wait_for xdotool search --onlyvisible --name "^Error$" || note "no error box"
picture_becomes "$out/failed.png" --x "LN(t)" --z "t/2" --t2 20 --alpha 35 || note "partial picture"
box=$(xdotool search --onlyvisible --name "^Error$" | head -1)
[ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
no_box() { ! xdotool search --onlyvisible --name "^Error$"; }
wait_for no_box || note "error box still open"

# Exit ends the program with 0.
click_panel $((228 + 20)) $((152 + 10))
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  note "Exit did not end the program"
else
  wait "$pid"
  rc=$?
  [ "$rc" = 0 ] || note "exit code $rc"
fi
[ $fail = 0 ] && echo "x11 end to end: all checks passed"
exit $fail
