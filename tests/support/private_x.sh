# Sourced by the shell tests and benchmarks that run the real program. Sourcing it gives a
# fresh folder `tmp`, removed at exit with every process handed to `track`, and `fail`;
# start_private_x then starts an X server of their own.

set -euo pipefail
tmp=$(mktemp -d)
tracked=()

# track PID...: ended at exit, whether the script passes or fails.
track() { tracked+=("$@"); }

private_x_cleanup() {
  local pid
  for pid in "${tracked[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap private_x_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after SECONDS.
# Deadlines are generous (other tests share the machine); a pass waits no longer than it takes.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# start_private_x: Xvfb on a free display (-displayfd), 1280x800, never resetting between
# clients (a program connecting while the last client leaves would be refused). Once it takes
# clients: DISPLAY and `display` name it, `xvfb` is its pid, and the program's environment is
# its own: the xcb platform, no session bus, runtime, data and settings folders in `tmp` (no
# tape or remembered choice of the user's read back, and none written into theirs).
start_private_x() {
  exec 3>"$tmp/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  exec 3>&-
  track "$xvfb"
  wait_for 10 test -s "$tmp/display" || fail "Xvfb did not start"
  display=:$(head -n1 "$tmp/display")
  export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp XDG_DATA_HOME=$tmp/data \
    XDG_CONFIG_HOME=$tmp/config
  unset DBUS_SESSION_BUS_ADDRESS
}

# calculator_window: the calculator's visible window on $DISPLAY, if it has one.
calculator_window() {
  window=$(xdotool search --onlyvisible --class abacor 2>/dev/null | head -n1 || true)
  [ -n "$window" ]
}

# wait_for_window SECONDS: until the calculator has a visible window and, once it has drawn
# itself, the keyboard focus: keys typed before then would go elsewhere. Sets window (its id).
wait_for_window() {
  wait_for "$1" calculator_window || return 1
  wait_for "$1" has_focus "$window"
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ]; }

# start_calculator PROGRAM SECONDS: starts PROGRAM in the background (its output in $tmp/out)
# and waits until its window is up with the focus. Sets app (its pid) and window.
start_calculator() {
  "$1" >"$tmp/out" 2>&1 &
  app=$!
  track "$app"
  wait_for_window "$2" || fail "no window with the focus after $2 s: $(cat "$tmp/out")"
}

# closes_on_alt_f4 PID: Alt+F4 ends the program (Alt+F4 is routed on the release of F4 while
# Alt is held) with exit status 0.
closes_on_alt_f4() {
  local pid=$1 status=0
  xdotool keydown alt key F4 keyup alt
  wait_for 10 ended "$pid" || fail "still running after Alt+F4"
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "exit status $status after Alt+F4"
}
ended() { ! kill -0 "$1" 2>/dev/null; }

# clipboard / clipboard_holds TEXT: the X clipboard as another program reads it.
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_holds() { [ "$(clipboard)" = "$1" ]; }

# menu_item KEY: the display's menu from the keyboard, then the item with mnemonic KEY; a menu
# is open while the calculator shows more than one window.
windows() { xdotool search --onlyvisible --class abacor 2>/dev/null | wc -l; }
menu_open() { [ "$(windows)" -gt 1 ]; }
menu_closed() { [ "$(windows)" -eq 1 ]; }
menu_item() {
  xdotool key Menu
  wait_for 10 menu_open || fail "the Menu key opened no menu"
  xdotool key "$1"
  wait_for 10 menu_closed || fail "the menu stayed open after '$1'"
}
