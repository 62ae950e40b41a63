#!/usr/bin/env bash
# One mistake, one error box: an arrow of an angle box clicked once while x(t) cannot be
# evaluated opens exactly one box, steps the angle once, and leaves the panel working.
set -u
source "$(dirname "$0")/x11_lib.sh"
# After one action: exactly one box, closed with Return, and none after it within a second.
boxes_are() { [ "$(error_boxes)" = "$1" ]; }
one_box_then_none() {  # what the action was
  wait_for boxes_are 1 || note "$(error_boxes) error boxes after $1"
  # A second box would follow the first at once: a moment to see that none does.
  sleep 0.5
  [ "$(error_boxes)" = 1 ] || note "$(error_boxes) error boxes after $1"
  local box
  box=$(xdotool search --onlyvisible --name "^Error$" | head -1)
  [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
  wait_for boxes_are 0 || note "the box of $1 did not close"
  # Nothing should come back: a second to see that nothing does.
  sleep 1
  [ "$(error_boxes)" = 0 ] || note "$(error_boxes) error boxes a second after closing the box of $1"
}
start_program

type_into 100 106 "ln(0)"
# One click on the up arrow of the horizontal angle.
click_panel $((117 + 46 - 7)) $((41 + 6))
one_box_then_none "one click"
# Only the axes, turned by one step.
picture_becomes "$out/stepped.png" --x "ln(0)" --alpha 35 || note "the angle did not move by one step"

# The next clicks land where they are aimed: z then x get their new texts, and the plot shows
# both at the angle of one step.
type_into 100 158 "t/2"
type_into 100 106 "2.8*cos(t)"
come_back
picture_becomes "$out/mended.png" --z "t/2" --alpha 35 || note "clicks after the box did not land"
[ "$(error_boxes)" = 0 ] || note "an error box after mending x"

# The Up key gives one step and one box too.
type_into 100 106 "ln(0)"
click_panel $((117 + 20)) $((41 + 6))
xdotool key Up
one_box_then_none "one Up key"
picture_becomes "$out/up.png" --x "ln(0)" --z "t/2" --alpha 40 || note "the Up key did not step once"
[ $fail = 0 ] && echo "x11 error box: all checks passed"
exit $fail
