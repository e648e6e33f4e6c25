#!/usr/bin/env bash
# The real program on a private X server: it starts and maps its window, takes keys from the
# keyboard, ticks auto-copy on a mouse click, hands its result to another program through the
# X clipboard, and ends on Alt+F4.
# Usage: real_program_test.sh PATH_TO_ABACOR
source "$(dirname "$0")/../../support/private_x.sh"
program=$1
start_private_x

"$program" >"$tmp/out" 2>&1 &
app=$!
track "$app"
wait_for_window 20 || fail "no window mapped and focused: $(cat "$tmp/out")"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Geometry: 443x388" || fail "narrow window expected: $geometry"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not kept above"

# C_AutoCopy lies at 272..345 x 75..92 (twips / 15).
xdotool mousemove --window "$window" 290 83 click 1
xdotool type --delay 30 '6*7='
wait_for 10 clipboard_holds 42 || fail "clipboard holds '$(clipboard)', expected 42"

closes_on_alt_f4 "$app"
echo "PASS"
