# Sourced by the tests that run the real program: a private X server of their own.
#
# start_private_x DIR: starts Xvfb on a free display (-displayfd), 1280x800, never resetting
# between clients (a program connecting while the last client leaves would be refused), and
# waits until it takes clients. Sets xvfb (its pid) and display (":N"); DIR/display is its note.
start_private_x() {
  local dir=$1 _
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  display=:$(head -n1 "$dir/display")
}

# wait_for_window TRIES: waits up to TRIES × 50 ms until the calculator has a visible window on
# $DISPLAY. Sets window (its id, empty if none came).
wait_for_window() {
  local tries=$1 _
  window=""
  for _ in $(seq "$tries"); do
    window=$(xdotool search --onlyvisible --class abacor 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && return 0
    sleep 0.05
  done
}
