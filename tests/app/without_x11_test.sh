#!/usr/bin/env bash
# The program built without X11 (-DABACOR_X11=OFF): it links no xcb library of its own, starts
# on Qt's offscreen platform with the portable paths, keeps running, and ends in order on
# SIGTERM (exit 0, nothing of its own on stderr).
# Usage: without_x11_test.sh PATH_TO_ABACOR
source "$(dirname "$0")/../support/private_x.sh"  # the folder, the clean-up, fail; no server
program=$1

# Qt itself may bring libxcb along (its GL libraries do): only the program's own needs count.
if readelf -d "$program" | grep -E 'NEEDED.*libxcb'; then
  fail "the program links an xcb library"
fi

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$tmp HOME=$tmp XDG_DATA_HOME=$tmp/data
export XDG_CONFIG_HOME=$tmp/config PULSE_SERVER=unix:/nonexistent/abacor/native
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
"$program" >"$tmp/out" 2>"$tmp/err" &
app=$!
track "$app"
# Alive for two seconds: past the start, the first paint and the first timers. Time is what
# this proves, so it lets time pass.
for _ in $(seq 20); do
  kill -0 "$app" 2>/dev/null || fail "ended on its own: $(cat "$tmp/err")"
  sleep 0.1
done
kill -TERM "$app"
status=0
wait "$app" || status=$?
[ "$status" = 0 ] || fail "SIGTERM: exit $status, expected 0"
# The offscreen plugin says what it cannot do (raise a window); nothing else may be said.
said=$(grep -v '^This plugin does not support ' "$tmp/err" || true)
[ -z "$said" ] || fail "stderr: $said"
echo "PASS"
