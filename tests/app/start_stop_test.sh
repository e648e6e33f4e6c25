#!/usr/bin/env bash
# The real program's start and end: without a display it says so in one line and exits 1;
# SIGTERM, SIGINT and SIGHUP close it in order (exit 0, its tray icon gone, nothing on stderr);
# with no session bus in the environment it starts none.
# Usage: start_stop_test.sh PATH_TO_ABACOR
source "$(dirname "$0")/../support/private_x.sh"
program=$1

export XDG_RUNTIME_DIR=$tmp HOME=$tmp
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM

# A display no server answers on. Not one whose server this script has just stopped: a server
# another test starts meanwhile takes the lowest free number, and the program would run there.
display=
for n in $(seq 6000 6099); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
[ -n "$display" ] || fail "no free display number in 6000-6099"
status=0
DISPLAY=$display timeout 10 "$program" >"$tmp/out" 2>"$tmp/err" || status=$?
[ "$status" = 1 ] || fail "no display: exit $status, expected 1"
[ "$(cat "$tmp/err")" = "abacor: cannot open display $display" ] ||
  fail "no display: said '$(cat "$tmp/err")'"
[ ! -s "$tmp/out" ] || fail "no display: wrote to stdout"
# Named on the command line, among options Qt takes out of the arguments as it starts.
status=0
timeout 10 "$program" -platform xcb -display "$display" >"$tmp/out" 2>"$tmp/err" || status=$?
[ "$status" = 1 ] && [ "$(cat "$tmp/err")" = "abacor: cannot open display $display" ] ||
  fail "-display: exit $status, said '$(cat "$tmp/err")'"
status=0
env -u DISPLAY timeout 10 "$program" 2>"$tmp/err" || status=$?
[ "$status" = 1 ] && [ "$(wc -l <"$tmp/err")" = 1 ] || fail "DISPLAY unset: exit $status"
# Wayland alone, and no compositor: its client library may speak first, the program's line ends.
status=0
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=none-0 timeout 10 "$program" 2>"$tmp/err" || status=$?
[ "$status" = 1 ] && [ "$(tail -n1 "$tmp/err")" = "abacor: cannot open the window system (wayland)" ] ||
  fail "no compositor: exit $status, said '$(cat "$tmp/err")'"

start_private_x
# The program's own platform choice, as a user starts it.
unset QT_QPA_PLATFORM
trayer --edge top --align right --width 10 --height 28 --transparent false \
  --SetDockType false >/dev/null 2>&1 &
track $!
# The program looks for a notification area once, at start: wait until there is one.
tray_there() { xwininfo -root -tree 2>/dev/null | grep -qi '"trayer"'; }
wait_for 20 tray_there || fail "trayer did not start"
# The main window and the tray icon, by their window class.
icons() { xwininfo -root -tree 2>/dev/null | grep -c '("abacor" "Abacor")' || true; }
shown() { [ "$(icons)" -ge 1 ]; }
# What Qt says while it connects is held back until it has connected, not lost.
QT_LOGGING_RULES="qt.qpa.plugin=true" timeout 3 "$program" >/dev/null 2>"$tmp/err" || true
grep -q '^qt.qpa.plugin: init_platform called' "$tmp/err" || fail "Qt's start messages were lost"
for signal in TERM INT HUP; do
  "$program" >"$tmp/out" 2>"$tmp/err" &
  app=$!
  track "$app"
  wait_for 20 shown || fail "$signal: no window or tray icon"
  kill -"$signal" "$app"
  status=0
  wait "$app" || status=$?
  [ "$status" = 0 ] || fail "SIG$signal: exit $status, expected 0"
  [ "$(icons)" = 0 ] || fail "SIG$signal: window or icon left"
  [ ! -s "$tmp/err" ] || fail "SIG$signal: stderr: $(cat "$tmp/err")"
done
# Its own session bus would have been started with our HOME (dbus-launch --autolaunch).
for pid in $(pgrep -f '^[^ ]*dbus-(launch|daemon)' || true); do
  if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$tmp"; then
    kill "$pid"
    fail "a session bus was started (pid $pid)"
  fi
done
[ ! -e "$tmp/.dbus" ] || fail "~/.dbus written"
echo "PASS"
