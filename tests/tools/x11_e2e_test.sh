#!/usr/bin/env bash
# The real program on a real X server (Xvfb, the xcb platform), driven only through the X
# server with xdotool. Each picture grabbed from the screen is compared with what
# spacecurve-render draws for the same inputs.
set -u
program=$1
render=$2
if [ -z "${E2E_INNER:-}" ]; then
  export E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
out=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$out"' EXIT
fail=0
note() { echo "FAIL: $*"; fail=1; }

wait_for() {  # command... : retries for up to 10 s
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
geometry() { xdotool getwindowgeometry "$1" | awk '/Position/ {print $2} /Geometry/ {print $2}' | tr '\n' ' '; }
# The picture shown: the view window's client area less the panel's 1-pixel rim, which the
# image sits inside.
grab_picture() {
  import -window "$view" "$out/window.png"
  convert "$out/window.png" -crop 599x599+1+1 +repage "$1"
}
same_as_render() {  # grabbed.png render-options...
  local shot=$1
  shift
  "$render" "$@" -o "$out/render.png" 2>/dev/null
  convert "$out/render.png" -crop 599x599+0+0 +repage "$out/render-crop.png"
  local n
  n=$(compare -metric AE "$shot" "$out/render-crop.png" null: 2>&1)
  [ "$n" = "0" ] || { echo "  $n pixels differ"; return 1; }
}
click_panel() {  # x y in the panel's client area
  xdotool mousemove --sync $((110 + $1)) $((2 + $2)) click 1
  sleep 0.3
}
type_into() {  # x y text: replaces an edit box's text
  click_panel "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
}
# Focus to the view window and back: the panel's activation redraws.
come_back() {
  xdotool windowfocus --sync "$view"
  sleep 0.3
  xdotool windowfocus --sync "$panel"
  sleep 0.8
}

"$program" &
pid=$!
wait_for xdotool search --name "^Control panel$" || { note "the panel never appeared"; exit 1; }
panel=$(xdotool search --name "^Control panel$" | head -1)
view=""
for w in $(xdotool search --onlyvisible --pid "$pid"); do
  [ "$w" != "$panel" ] && [ "$(xdotool getwindowname "$w")" != "CalculForm" ] && view=$w
done
[ -n "$view" ] || { note "no view window"; exit 1; }
sleep 1

# Start-up: the panel and the view window in their places, the helix in the view.
[ "$(geometry "$panel" | cut -d' ' -f1)" = "110,2" ] || note "panel at $(geometry "$panel")"
[ "$(geometry "$view")" = "50,220 600x600 " ] || note "view window at $(geometry "$view")"
xdotool search --onlyvisible --name "^CalculForm$" >/dev/null && note "evaluator window on screen"
grab_picture "$out/start.png"
same_as_render "$out/start.png" || note "start-up picture"

# A new z expression and t2, then back to the panel from the view window.
type_into 100 158 "t/2"
type_into 247 132 "20"
come_back
grab_picture "$out/typed.png"
same_as_render "$out/typed.png" --z "t/2" --t2 20 || note "picture after typing"

# The up arrow of the horizontal angle: 35 degrees.
click_panel $((117 + 46 - 7)) $((41 + 6))
sleep 0.5
grab_picture "$out/turned.png"
same_as_render "$out/turned.png" --z "t/2" --t2 20 --alpha 35 || note "picture at 35 degrees"

# An expression that fails: the error box, and the partial picture behind it.
type_into 100 106 "LN(t)"
come_back
wait_for xdotool search --onlyvisible --name "^Error$" || note "no error box"
grab_picture "$out/failed.png"
same_as_render "$out/failed.png" --x "LN(t)" --z "t/2" --t2 20 --alpha 35 || note "partial picture"
box=$(xdotool search --onlyvisible --name "^Error$" | head -1)
[ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
sleep 0.5
xdotool search --onlyvisible --name "^Error$" >/dev/null && note "error box still open"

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
