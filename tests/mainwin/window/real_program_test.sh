#!/usr/bin/env bash
# The real program on a private X server: it starts and maps its window, takes keys from the
# keyboard, ticks auto-copy on a mouse click, hands its result to another program through the
# X clipboard, and ends on Alt+F4.
# Usage: real_program_test.sh PATH_TO_ABACOR
set -euo pipefail
source "$(dirname "$0")/../../support/private_x.sh"
program=$1
tmp=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
start_private_x "$tmp"
export DISPLAY=$display
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp XDG_DATA_HOME=$tmp/data
unset DBUS_SESSION_BUS_ADDRESS

fail() { echo "FAIL: $*" >&2; exit 1; }

"$program" >"$tmp/out" 2>&1 &
app=$!
wait_for_window 100
[ -n "$window" ] || fail "no window mapped"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Geometry: 443x388" || fail "narrow window expected: $geometry"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not kept above"

# C_AutoCopy lies at 272..345 x 75..92 (twips / 15).
xdotool mousemove --window "$window" 290 83 click 1
xdotool type --delay 30 '6*7='
sleep 0.3
copied=$(timeout 5 xclip -o -selection clipboard)
[ "$copied" = "42" ] || fail "clipboard holds '$copied', expected 42"

# Alt+F4 is routed on the release of F4 while Alt is held.
xdotool keydown alt key F4 keyup alt
for _ in $(seq 60); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$app" 2>/dev/null; then fail "still running after Alt+F4"; fi
wait "$app" || fail "exit status $?"
app=""
echo "PASS"
