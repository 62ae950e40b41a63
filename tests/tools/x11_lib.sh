# What the tests of the real program on an X server share: sourced by each x11_*_test.sh, which
# is called with the program and spacecurve-render. It starts again inside xvfb-run, starts the
# program, and finds its two windows ($panel, $view); $out is a folder that goes at the end.
program=$1
render=$2
if [ -z "${E2E_INNER:-}" ]; then
  export E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
out=$(mktemp -d)
# What the program keeps between runs stays inside the test.
export XDG_STATE_HOME=$out/state
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$out"' EXIT
fail=0
note() { echo "FAIL: $*"; fail=1; }

wait_for() {  # command... : retries for up to 10 s
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
geometry() { xdotool getwindowgeometry "$1" | awk '/Position/ {print $2} /Geometry/ {print $2}' | tr '\n' ' '; }
# The picture's size, the view window's client area: WxH.
view_size() { xdotool getwindowgeometry "$view" | awk '/Geometry/ {print $2}'; }
# The picture shown: the view window's client area less the panel's 1-pixel rim, which the
# image sits inside.
grab_picture() {
  local size
  size=$(view_size)
  import -window "$view" "$out/window.png"
  convert "$out/window.png" -crop "$((${size%x*} - 1))x$((${size#*x} - 1))+1+1" +repage "$1"
}
differ() {  # two PNGs: how many pixels differ
  compare -metric AE "$1" "$2" null: 2>&1
}
# Waits (up to 10 s) for the picture on the screen to be what spacecurve-render draws for the
# options at the window's size, and keeps the last grab in the file given; says how many pixels differ when it never
# is. What the program does after an event takes as long as it takes: no fixed wait.
picture_becomes() {  # grabbed.png render-options...
  local shot=$1
  shift
  local n size
  size=$(view_size)
  "$render" --size "$size" "$@" -o "$out/render.png" 2>/dev/null
  convert "$out/render.png" -crop "$((${size%x*} - 1))x$((${size#*x} - 1))+0+0" +repage \
    "$out/render-crop.png"
  for _ in $(seq 50); do
    grab_picture "$shot"
    n=$(differ "$shot" "$out/render-crop.png")
    [ "$n" = "0" ] && return 0
    sleep 0.2
  done
  echo "  $n pixels differ from render $*"
  return 1
}
click_panel() {  # x y in the panel's client area
  xdotool mousemove --sync $((110 + $1)) $((2 + $2)) click 1
  # The click moves the focus inside the panel, which X cannot be asked about: the keys that
  # follow wait this long for it.
  sleep 0.3
}
type_into() {  # x y text: replaces an edit box's text
  click_panel "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
}
# Without a window manager X knows no active window, only the one with the focus.
active_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Focus to the view window and back: the panel's activation redraws.
come_back() {
  xdotool windowfocus --sync "$view"
  wait_for active_is "$view"
  xdotool windowfocus --sync "$panel"
  wait_for active_is "$panel"
}
error_boxes() { xdotool search --onlyvisible --name "^Error$" 2>/dev/null | wc -l; }

# The program with its arguments; ready when its first picture is what the render tool draws
# for the options in the array first_picture (none: the defaults).
first_picture=()
start_program() {
  "$program" "$@" &
  pid=$!
  wait_for xdotool search --name "^Control panel$" || { note "the panel never appeared"; exit 1; }
  panel=$(xdotool search --name "^Control panel$" | head -1)
  view=""
  for w in $(xdotool search --onlyvisible --pid "$pid"); do
    # The picture: neither the panel, nor the evaluator's window, nor the curve window.
    name=$(xdotool getwindowname "$w")
    [ "$w" != "$panel" ] && [ "$name" != "CalculForm" ] && [[ "$name" != *" — spacecurve" ]] && view=$w
  done
  [ -n "$view" ] || { note "no view window"; exit 1; }
  # Ready when the first picture is drawn.
  picture_becomes "$out/first.png" "${first_picture[@]}" || note "the first picture"
}
