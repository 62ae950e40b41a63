#!/usr/bin/env bash
# One mistake, one error box: an arrow of an angle box clicked once while x(t) cannot be
# evaluated opens exactly one box, steps the angle once, and leaves the panel working.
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
wait_for() {
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
boxes() { xdotool search --onlyvisible --name "^Error$" 2>/dev/null | wc -l; }
grab_picture() {
  import -window "$view" "$out/window.png"
  convert "$out/window.png" -crop 599x599+1+1 +repage "$1"
}
same_as_render() {
  local shot=$1
  shift
  "$render" "$@" -o "$out/render.png" 2>/dev/null
  convert "$out/render.png" -crop 599x599+0+0 +repage "$out/render-crop.png"
  local n
  n=$(compare -metric AE "$shot" "$out/render-crop.png" null: 2>&1)
  [ "$n" = "0" ] || { echo "  $n pixels differ"; return 1; }
}
click_panel() {
  xdotool mousemove --sync $((110 + $1)) $((2 + $2)) click 1
  sleep 0.3
}
type_into() {
  click_panel "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
}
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

type_into 100 106 "ln(0)"
# One click on the up arrow of the horizontal angle.
click_panel $((117 + 46 - 7)) $((41 + 6))
sleep 1.5
[ "$(boxes)" = 1 ] || note "$(boxes) error boxes after one click"
box=$(xdotool search --onlyvisible --name "^Error$" | head -1)
[ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
sleep 1
[ "$(boxes)" = 0 ] || note "$(boxes) error boxes a second after closing the first"
# Only the axes, turned by one step.
grab_picture "$out/stepped.png"
same_as_render "$out/stepped.png" --x "ln(0)" --alpha 35 || note "the angle did not move by one step"

# The next clicks land where they are aimed: z then x get their new texts, and the plot shows
# both at the angle of one step.
type_into 100 158 "t/2"
type_into 100 106 "2.8*cos(t)"
come_back
[ "$(boxes)" = 0 ] || note "an error box after mending x"
grab_picture "$out/mended.png"
same_as_render "$out/mended.png" --z "t/2" --alpha 35 || note "clicks after the box did not land"

# The Up key gives one step and one box too.
type_into 100 106 "ln(0)"
click_panel $((117 + 20)) $((41 + 6))
xdotool key Up
sleep 1.5
[ "$(boxes)" = 1 ] || note "$(boxes) error boxes after one Up key"
box=$(xdotool search --onlyvisible --name "^Error$" | head -1)
[ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
sleep 1
[ "$(boxes)" = 0 ] || note "$(boxes) error boxes after closing the Up key's"
grab_picture "$out/up.png"
same_as_render "$out/up.png" --x "ln(0)" --z "t/2" --alpha 40 || note "the Up key did not step once"
[ $fail = 0 ] && echo "x11 error box: all checks passed"
exit $fail
