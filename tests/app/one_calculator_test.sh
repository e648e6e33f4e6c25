#!/usr/bin/env bash
# The real program, one per desktop: a result shown and auto-copied is in tape.txt even when the
# program is killed with kill -9 right then, and the lock that leaves, garbage written over it,
# does not stop the next start; a second start, DISPLAY spelled another way, brings the running
# calculator back (from the mini strip too), leaves one window and ends with status 0; a start
# on another display is a calculator of its own, one there too without a runtime folder.
# Usage: one_calculator_test.sh PATH_TO_ABACOR
source "$(dirname "$0")/../support/private_x.sh"
program=$1

start_private_x
export HOME=$tmp LANG=C.UTF-8
unset WAYLAND_DISPLAY
tape=$XDG_DATA_HOME/Abacor/tape.txt

visible() { xdotool search --onlyvisible --class abacor 2>/dev/null | wc -l; }
# A second start: its status and how long it took, in ms.
second_start() {
  local t0 t1
  t0=$(date +%s%N)
  status=0
  timeout 10 "$program" "$@" >"$tmp/second" 2>&1 || status=$?
  t1=$(date +%s%N)
  took=$(((t1 - t0) / 1000000))
  echo "second start: exit $status in $took ms"
}
window_state() { xwininfo -id "$window" | grep -q "Map State: $1"; }

# ---- kill -9 right after a result is shown and copied ----
start_calculator "$program" 15
xdotool mousemove --window "$window" 290 83 click 1  # C_AutoCopy
xdotool type --delay 30 '2+3='
wait_for 10 clipboard_holds 5 || fail "the result never reached the clipboard"
kill -9 "$app"
wait "$app" 2>/dev/null || true
grep -qP '^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\t5 ＝$' "$tape" ||
  fail "the result shown is not in tape.txt after kill -9: $(cat "$tape" 2>/dev/null)"
ls "$XDG_RUNTIME_DIR"/abacor-*.lock >/dev/null 2>&1 || fail "kill -9 left no lock to test with"
for lock in "$XDG_RUNTIME_DIR"/abacor-*.lock; do printf 'garbage\001' >"$lock"; done

# ---- The lock that kill -9 left does not stop a start; a second start shows the first ----
start_calculator "$program" 15
first=$app
DISPLAY=unix$display.0 second_start
[ "$status" = 0 ] || fail "the second start exited $status: $(cat "$tmp/second")"
# The goal is a second; the bound leaves room for a machine busy with other tests.
[ "$took" -lt 3000 ] || fail "the second start took $took ms"
kill -0 "$first" || fail "the running calculator ended"
[ "$(visible)" = 1 ] || fail "$(visible) windows after a second start"
# Brought back from the mini strip (L_Mini lies at 352..392 x 0..20); what else the second
# start passes is not the running one's business.
xdotool mousemove --window "$window" 372 10 click 1
wait_for 10 window_state IsUnMapped || fail "the window did not go to the mini strip"
second_start -style Fusion
[ "$status" = 0 ] || fail "the second start with other arguments exited $status"
wait_for 10 window_state IsViewable || fail "the window did not come back from the strip"
kill -0 "$first" || fail "the running calculator ended"

# ---- Another display is another desktop: a calculator of its own; without a runtime folder
# its lock is in the data folder, and a second start there shows it all the same ----
start_private_x
# A file, not a folder: unset, Qt would make a runtime folder of its own outside $tmp.
export XDG_RUNTIME_DIR=$tmp/not-a-folder
: >"$XDG_RUNTIME_DIR"
"$program" >"$tmp/other" 2>&1 &
other=$!
track "$other"
wait_for 15 calculator_window || fail "no window on another display: $(cat "$tmp/other")"
kill -0 "$other" || fail "a start on another display ended: $(cat "$tmp/other")"
ls "$XDG_DATA_HOME"/Abacor/abacor-*.lock >/dev/null 2>&1 || fail "no lock in the data folder"
second_start
[ "$status" = 0 ] || fail "the second start without a runtime folder exited $status"
[ "$took" -lt 3000 ] || fail "the second start without a runtime folder took $took ms"
[ "$(visible)" = 1 ] || fail "$(visible) windows after a second start without a runtime folder"
echo "PASS"
