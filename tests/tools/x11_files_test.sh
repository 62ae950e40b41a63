#!/usr/bin/env bash
# Curve files in the real program: one opened on the command line is the first picture, a box
# typed into and Ctrl+S save it into the file, Exit keeps the session, and --last opens it.
set -u
source "$(dirname "$0")/x11_lib.sh"
curve=$out/mine.curve
"$render" --z "t/2" --t2 20 --title "Mine" -o "$curve" || note "the render tool wrote no curve file"
first_picture=("$curve")
start_program "$curve"
xdotool search --name "^mine.curve" >/dev/null || note "no window names the open file"

type_into 100 106 "2*cos(t)"
xdotool key ctrl+s
saved() { grep -qx 'x = 2\*cos(t)' "$curve"; }
wait_for saved || note "Ctrl+S did not save the typed x: $(cat "$curve")"
grep -qx "title = Mine" "$curve" || note "saving lost the title"
grep -qx "z = t/2" "$curve" || note "saving lost z"

# Exit ends the program at once, and what the panel held is kept.
click_panel $((228 + 20)) $((152 + 10))
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && note "Exit did not end the program"
wait "$pid" || note "exit status $?"
pid=""
grep -qx 'x = 2\*cos(t)' "$XDG_STATE_HOME/spacecurve/last.curve" ||
  note "the last session was not kept"

first_picture=(--x "2*cos(t)" --z "t/2" --t2 20)
start_program --last
[ "$(xdotool search --name "^Control panel$" | wc -l)" -ge 1 ] || note "no panel with --last"
[ $fail = 0 ] && echo "x11 files: all checks passed"
exit $fail
