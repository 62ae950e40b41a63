#!/usr/bin/env bash
# Turning, zooming, fitting, redrawing and keeping the picture in the real program on an X
# server, with xdotool. Every picture grabbed from the screen (or the clipboard, or the saved
# file) is compared with what spacecurve-render draws for the boxes' texts at that moment,
# which are read back through the clipboard as a person would copy them.
set -u
source "$(dirname "$0")/x11_lib.sh"

picture_at() {  # x y of the picture on the screen
  echo $((51 + $1)) $((221 + $2))
}
clipboard_is_not() { [ "$(xclip -selection clipboard -o 2>/dev/null)" != "$1" ]; }
read_box() {  # x y: the box's text, copied to the clipboard
  echo -n "(none)" | xclip -selection clipboard -i
  click_panel "$1" "$2"
  xdotool key ctrl+a ctrl+c
  wait_for clipboard_is_not "(none)"
  xclip -selection clipboard -o
}
# The options that draw what the boxes hold now.
read_boxes() {
  boxes=(--x1 "$(read_box 222 54)" --x2 "$(read_box 268 54)" --y1 "$(read_box 222 80)"
    --alpha "$alpha" --beta "$beta" --z "$z" --t2 "$t2")
}
drag() {  # from-x from-y to-x to-y, picture pixels
  xdotool mousemove --sync $(picture_at "$1" "$2") mousedown 1
  for k in $(seq 1 10); do
    xdotool mousemove --sync $(picture_at $(($1 + ($3 - $1) * k / 10)) $(($2 + ($4 - $2) * k / 10)))
  done
  xdotool mouseup 1
}
to_view() {
  xdotool windowfocus --sync "$view"
  wait_for active_is "$view"
}

start_program
alpha=30 beta=30 z=t t2=12.56

# A drag of 100 px to the right turns the view by 50 degrees.
drag 300 300 400 300
alpha=80
boxes=(--alpha 80)
picture_becomes "$out/drag.png" "${boxes[@]}" || note "picture after a drag to the right"

# A drag up past the top stops at 90.
drag 300 400 300 100
beta=90
boxes=(--alpha 80 --beta 90)
picture_becomes "$out/up.png" "${boxes[@]}" || note "picture after a drag up"
beta=40
drag 300 100 300 200  # back to 40 for the rest

# Two notches of the wheel over the picture.
xdotool mousemove --sync $(picture_at 400 200) click 4 click 4
read_boxes
[ "${boxes[1]}" != -7 ] || note "the wheel did not change x1"
picture_becomes "$out/wheel.png" "${boxes[@]}" || note "picture after two wheel notches"

# Home in the picture: everything inside it.
to_view
xdotool key Home
read_boxes
picture_becomes "$out/fit.png" "${boxes[@]}" || note "picture after Home"
convert "$out/fit.png" -shave 1x1 -bordercolor white -border 1 "$out/framed.png"
[ "$(differ "$out/fit.png" "$out/framed.png")" = 0 ] || note "Home left ink at the picture's edge"

# Enter in the z box after typing a new z plots at once.
click_panel 100 158
xdotool key ctrl+a
xdotool type --delay 20 "t/2"
xdotool key Return
z=t/2
read_boxes
picture_becomes "$out/enter.png" "${boxes[@]}" || note "picture after Enter in the z box"

# F5 in the picture after a new t2 in the panel.
click_panel 247 132
xdotool key ctrl+a
xdotool type --delay 20 "20"
to_view
xdotool key F5
t2=20
read_boxes
picture_becomes "$out/f5.png" "${boxes[@]}" || note "picture after F5 in the picture"

# Ctrl+C: the clipboard holds the exact picture.
to_view
echo -n "(none)" | xclip -selection clipboard -i
xdotool key ctrl+c
clipboard_has_picture() { xclip -selection clipboard -t image/png -o >"$out/clip.png" 2>/dev/null; }
wait_for clipboard_has_picture || note "nothing copied"
"$render" "${boxes[@]}" -o "$out/render.png" 2>/dev/null
[ "$(differ "$out/clip.png" "$out/render.png")" = 0 ] || note "the copied picture"

# Ctrl+E: the dialog, driven by keys, writes the exact picture.
xdotool key ctrl+e
wait_for xdotool search --onlyvisible --name "^Save the picture$" || note "no save dialog"
dialog=$(xdotool search --onlyvisible --name "^Save the picture$" | head -1)
wait_for active_is "$dialog" || note "the save dialog did not take the keys"
xdotool key ctrl+a
xdotool type --delay 10 "$out/saved.png"
xdotool key Return
wait_for test -s "$out/saved.png" || note "nothing saved"
[ "$(differ "$out/saved.png" "$out/render.png")" = 0 ] || note "the saved picture"

# The picture window resized: the picture fills it, its top following its proportions, as the
# render tool draws it at that size; then the wheel at that size.
xdotool windowsize --sync "$view" 600 400
read_boxes
[ "$(view_size)" = 600x400 ] || note "the view window is $(view_size), not 600x400"
picture_becomes "$out/resized.png" "${boxes[@]}" || note "the resized picture"
xdotool mousemove --sync $(picture_at 300 200) click 4
sleep 0.5
read_boxes
picture_becomes "$out/resized-zoomed.png" "${boxes[@]}" || note "the wheel in the resized picture"
[ $fail = 0 ] && echo "x11 view commands: all checks passed"
exit $fail
