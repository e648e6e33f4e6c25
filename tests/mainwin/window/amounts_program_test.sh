#!/usr/bin/env bash
# The real program on a private X server: Ctrl+D puts the amount shown in capitals on the X
# clipboard, the display's menu is reached from the keyboard and its two choices outlive a
# restart in the settings folder.
# Usage: amounts_program_test.sh PATH_TO_ABACOR [SCREENSHOT.png]
set -euo pipefail
source "$(dirname "$0")/../../support/private_x.sh"
program=$1
screenshot=${2:-}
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
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config
export LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS
settings=$XDG_CONFIG_HOME/Abacor/abacor.conf

fail() { echo "FAIL: $*" >&2; exit 1; }

# until TRIES COMMAND...: runs COMMAND every 50 ms until it succeeds, at most TRIES times.
until_true() {
  local tries=$1 _
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.05; done
  return 1
}
clipboard_is() { [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
setting_is() { grep -qx "$1" "$settings" 2>/dev/null; }
windows() { xdotool search --onlyvisible --class abacor 2>/dev/null | wc -l; }
menu_open() { [ "$(windows)" -gt 1 ]; }
menu_closed() { [ "$(windows)" -eq 1 ]; }
# The display's menu from the keyboard, then the item with mnemonic $1.
menu_item() {
  xdotool key Menu
  until_true 100 menu_open || fail "the Menu key opened no menu"
  xdotool key "$1"
  until_true 100 menu_closed || fail "the menu stayed open after '$1'"
}

start() {
  "$program" >"$tmp/out" 2>&1 &
  app=$!
  wait_for_window 300  # generous: other tests share the machine's two cores
  [ -n "$window" ] || fail "no window mapped: $(cat "$tmp/out")"
}
stop() {
  xdotool keydown alt key F4 keyup alt
  until_true 60 eval '! kill -0 "$app" 2>/dev/null' || fail "still running after Alt+F4"
  wait "$app" || fail "exit status $?"
  app=""
}

start
xdotool type --delay 30 '1409.5'
xdotool key ctrl+d
until_true 100 clipboard_is '人民币壹仟肆佰零玖元伍角整' ||
  fail "after 1409.5 and Ctrl+D the clipboard holds '$(timeout 5 xclip -o -selection clipboard)'"
# The same from the display's menu, for a negative amount rounded to the fen.
xdotool key Escape
xdotool type --delay 30 '0-2.345='
menu_item d
until_true 100 clipboard_is '人民币负贰元叁角伍分' || fail "the menu's capitals were not copied"

[ ! -e "$settings" ] || fail "settings written before any choice: $(cat "$settings")"
menu_item g
until_true 100 setting_is 'grouping=true' || fail "数字分组 not kept: $(cat "$settings" 2>&1)"
menu_item r
until_true 100 setting_is 'readout=true' || fail "结果朗读 not kept: $(cat "$settings" 2>&1)"
xdotool key Escape
xdotool type --delay 30 '99999999999999*99999999999999='
if [ -n "$screenshot" ]; then
  xdotool key ctrl+s  # MS: the memory display draws the marks too
  sleep 0.3  # a picture for a person to look at, not a check
  import -window root "$screenshot"
fi
stop

# Both choices are read at the next start: the menu's items start ticked, so choosing them
# again unticks them.
start
menu_item g
until_true 100 setting_is 'grouping=false' || fail "数字分组 was not on after a restart"
menu_item r
until_true 100 setting_is 'readout=false' || fail "结果朗读 was not on after a restart"
stop
echo "PASS"
