#!/usr/bin/env bash
# Two calculators of one user on two displays write one tape: results typed alternately, and a
# line another program appends in between, are all in the file; the tape and its folder are the
# user's alone under the usual umask; and a second start on the same display spelled otherwise
# (:N.0 for :N) brings the running calculator forward instead of starting another.
# Usage: shared_tape_program_test.sh PATH_TO_ABACOR
source "$(dirname "$0")/../../support/private_x.sh"
program=$1
umask 022
start_private_x
first=$display

# A second X server for the second calculator; same runtime, data and settings folders.
exec 3>"$tmp/display2"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
track $!
exec 3>&-
wait_for 10 test -s "$tmp/display2" || fail "the second Xvfb did not start"
second=:$(head -n1 "$tmp/display2")

tape=$XDG_DATA_HOME/Abacor/tape.txt
on() { DISPLAY=$1 "${@:2}"; }
start_on() { # DISPLAY: starts the calculator there; sets its pid in started
  local out=$tmp/out${1#:}
  DISPLAY=$1 "$program" >"$out" 2>&1 &
  started=$!
  track "$started"
  window_on() { on "$1" xdotool search --onlyvisible --class abacor >/dev/null 2>&1; }
  focused_on() {
    local w
    w=$(on "$1" xdotool search --onlyvisible --class abacor 2>/dev/null | head -n1)
    [ -n "$w" ] && [ "$(on "$1" xdotool getwindowfocus 2>/dev/null)" = "$w" ]
  }
  wait_for 20 focused_on "$1" || fail "no calculator with the focus on $1: $(cat "$out")"
}
start_on "$first"
one=$started
start_on "$second"
two=$started

result_in_file() { grep -q "	$1 ＝\$" "$tape" 2>/dev/null; }
type_on() { # DISPLAY KEYS RESULT
  on "$1" xdotool type --delay 30 "$2"
  wait_for 10 result_in_file "$3" || fail "$3 not in the tape after $2 on $1: $(cat "$tape")"
}
type_on "$first" '1+1=' 2
type_on "$second" '2+2=' 4
printf '2026-12-13 09:00:00\t5 ＝\n' >>"$tape"
type_on "$first" '3+3=' 6
type_on "$second" '4+4=' 8
type_on "$first" '5+5=' 10
results=$(awk -F'\t' '/ ＝$/ { sub(/ ＝$/, "", $2); printf "%s ", $2 }' "$tape")
[ "$results" = "2 4 5 6 8 10 " ] || fail "results in the tape: $results"

[ "$(stat -c %a "$tape")" = 600 ] || fail "tape.txt is $(stat -c %a "$tape")"
[ "$(stat -c %a "$XDG_DATA_HOME/Abacor")" = 700 ] || fail "its folder is $(stat -c %a "$XDG_DATA_HOME/Abacor")"

# The first display spelled with its screen: the running calculator is asked, no second one.
status=0
DISPLAY=$first.0 timeout 20 "$program" >"$tmp/again" 2>&1 || status=$?
[ "$status" = 0 ] || fail "a start on $first.0 ended with $status: $(cat "$tmp/again")"
count=$(on "$first" xdotool search --onlyvisible --class abacor 2>/dev/null | wc -l)
[ "$count" = 1 ] || fail "$count calculator windows on $first"

DISPLAY=$first closes_on_alt_f4 "$one"
DISPLAY=$second closes_on_alt_f4 "$two"
results=$(awk -F'\t' '/ ＝$/ { sub(/ ＝$/, "", $2); printf "%s ", $2 }' "$tape")
[ "$results" = "2 4 5 6 8 10 " ] || fail "results in the tape after both closed: $results"
echo "PASS"
