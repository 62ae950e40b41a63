#!/usr/bin/env bash
# Ended by the system, the real program keeps what was typed: SIGTERM and SIGHUP (a shutdown, a
# logout) and a lost display write the session as Exit does, and --last shows it; a second
# signal ends the program at once, leaving the session as it was.
set -u
source "$(dirname "$0")/x11_lib.sh"
session=$XDG_STATE_HOME/spacecurve/last.curve

# The program's end, up to 10 s: its status in $status.
ended() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { note "$1 did not end the program"; kill -KILL "$pid"; }
  wait "$pid"
  status=$?
  pid=""
}

# A change typed into the x box, the program ended by the signal, and --last shows the change.
for signal in TERM HUP; do
  rm -f "$session"
  first_picture=()
  start_program
  type_into 100 106 "3*cos(t)"
  kill -s "$signal" "$pid"
  ended "SIG$signal"
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || note "SIG$signal: exit status $status"
  grep -qx 'x = 3\*cos(t)' "$session" || note "SIG$signal did not keep the typed x: $(cat "$session")"
  first_picture=(--x "3*cos(t)")
  start_program --last
  kill -TERM "$pid"
  ended "SIGTERM after --last"
done

# A second signal while the first is still being told: the program ends at once, the session
# as the last one left it.
cp "$session" "$out/before.curve"
first_picture=(--x "3*cos(t)")
start_program --last
type_into 100 106 "4*cos(t)"
kill -STOP "$pid"
kill -HUP "$pid"
kill -TERM "$pid"
kill -CONT "$pid"
ended "a second signal"
[ "$status" -gt 128 ] || note "a second signal: exit status $status"
cmp -s "$session" "$out/before.curve" || note "a second signal still wrote the session"

# The display lost: a server of its own, killed under the program.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$out/display" 2>/dev/null &
server=$!
wait_for test -s "$out/display" || note "no second X server"
main_display=$DISPLAY
export DISPLAY=:$(cat "$out/display")
first_picture=()
start_program
type_into 100 106 "5*cos(t)"
kill -TERM "$server"
wait "$server" 2>/dev/null
ended "the lost display"
export DISPLAY=$main_display
grep -qx 'x = 5\*cos(t)' "$session" || note "a lost display did not keep the typed x: $(cat "$session")"
[ -z "$(find "$XDG_STATE_HOME/spacecurve" -name '.*spacecurve-*')" ] || note "files left in the state folder"
[ $fail = 0 ] && echo "x11 signals: all checks passed"
exit $fail
