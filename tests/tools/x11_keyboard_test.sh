#!/usr/bin/env bash
# A lesson by keys alone in the real program: F6 to the curve window, an example opened from the
# File menu, x typed into the panel, the view turned and zoomed and the point moved in the
# picture, the work saved under a name typed into the dialog, and the program left from the
# menu. The file holds every change, and the picture on the screen is the file's.
set -u
source "$(dirname "$0")/x11_lib.sh"
examples=$3
start_program
# With no window manager nothing has the focus at first: give it to the panel, as a desktop
# gives it to the window that opens.
xdotool windowfocus --sync "$panel"
wait_for active_is "$panel" || note "the panel never had the focus"
curve_window=$(xdotool search --name " — spacecurve$" | head -1)
[ -n "$curve_window" ] || { note "no curve window"; exit 1; }
# F6 goes round: the picture, the curve window, the panel; Shift+F6 back.
xdotool key F6
wait_for active_is "$view" || note "F6 from the panel is not the picture"
xdotool key F6
wait_for active_is "$curve_window" || note "F6 from the picture is not the curve window"
xdotool key F6
wait_for active_is "$panel" || note "F6 from the curve window is not the panel"
xdotool key shift+F6
wait_for active_is "$curve_window" || note "Shift+F6 from the panel is not the curve window"

# File, Examples, the first one.
xdotool key alt+f
sleep 0.5
xdotool key e
sleep 0.5
xdotool key Return
field() { sed -n "s/^$1 = //p" "$2"; }

# x in the panel: its boxes in their order from the first, by Tab (x1 x2 y1 Exit t1 t2 x).
xdotool key F6
wait_for active_is "$panel" || note "F6 from the curve window is not the panel"
# The focus is where it started, in the first box: six further is x.
for _ in $(seq 6); do xdotool key Tab; done
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "3*cos(t)"
xdotool key Return

# The picture: turn twice to the right, tilt once up, zoom in, the point a step on.
xdotool key F6
wait_for active_is "$view" || note "F6 from the panel is not the picture"
xdotool key ctrl+Right ctrl+Right ctrl+Up plus Right
sleep 1

# Save under a typed name: Ctrl+S asks for one (an example is no file of the person's own).
saved=$out/lesson.curve
xdotool key F6
wait_for active_is "$curve_window" || note "F6 from the picture is not the curve window"
xdotool key ctrl+s
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "$saved"
xdotool key Return
wait_for test -s "$saved" || { note "nothing was saved"; exit 1; }
# The example opened is the one whose title the file keeps.
example=""
for f in "$examples"/*.curve; do
  [ "$(field title "$f")" = "$(field title "$saved")" ] && example=$f
done
[ -n "$example" ] || { note "no example was opened: $(cat "$saved")"; exit 1; }

[ "$(field x "$saved")" = "3*cos(t)" ] || note "x is $(field x "$saved")"
[ "$(field alpha "$saved")" = "$(($(field alpha "$example") + 10))" ] ||
  note "alpha is $(field alpha "$saved"), not $(field alpha "$example") + 10"
[ "$(field beta "$saved")" = "$(($(field beta "$example") + 1))" ] ||
  note "beta is $(field beta "$saved"), not $(field beta "$example") + 1"
awk -v a="$(field x1 "$example")" -v b="$(field x2 "$example")" \
  -v c="$(field x1 "$saved")" -v d="$(field x2 "$saved")" \
  'BEGIN { w = (b - a) / 1.25; exit !((d - c) > w * 0.99 && (d - c) < w * 1.01) }' ||
  note "the zoom: x from $(field x1 "$saved") to $(field x2 "$saved")"
[ "$(field t0 "$saved")" != "$(field t0 "$example")" ] || note "the point did not move"
# What the screen shows is the file's picture.
picture_becomes "$out/lesson.png" "$saved" || note "the picture on the screen is not the file's"

# Leave by the menu: File, then up to its last entry, Exit. With no window manager, a closed
# dialog leaves the focus nowhere; a desktop gives it back to the window the dialog came from.
xdotool windowfocus --sync "$curve_window"
wait_for active_is "$curve_window" || note "the curve window did not take the focus back"
xdotool key alt+f
sleep 0.5
xdotool key Up Return
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && note "File, Exit did not end the program"
wait "$pid" || note "exit status $?"
pid=""
[ $fail = 0 ] && echo "x11 keyboard: all checks passed"
exit $fail
