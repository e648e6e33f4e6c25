#!/usr/bin/env bash
# The real program on a private X server: Ctrl+D puts the amount shown in capitals on the X
# clipboard, the display's menu is reached from the keyboard and its two choices outlive a
# restart in the settings folder.
# Usage: amounts_program_test.sh PATH_TO_ABACOR [SCREENSHOT.png]
source "$(dirname "$0")/../../support/private_x.sh"
program=$1
screenshot=${2:-}
start_private_x
export LANG=C.UTF-8
settings=$XDG_CONFIG_HOME/Abacor/abacor.conf

setting_is() { grep -qx "$1" "$settings" 2>/dev/null; }

app=""

start_calculator "$program" 30
xdotool type --delay 30 '1409.5'
xdotool key ctrl+d
wait_for 10 clipboard_holds '人民币壹仟肆佰零玖元伍角整' ||
  fail "after 1409.5 and Ctrl+D the clipboard holds '$(clipboard)'"
# The same from the display's menu, for a negative amount rounded to the fen.
xdotool key Escape
xdotool type --delay 30 '0-2.345='
menu_item d
wait_for 10 clipboard_holds '人民币负贰元叁角伍分' || fail "the menu's capitals were not copied"

[ ! -e "$settings" ] || fail "settings written before any choice: $(cat "$settings")"
menu_item g
wait_for 10 setting_is 'grouping=true' || fail "数字分组 not kept: $(cat "$settings" 2>&1)"
menu_item r
wait_for 10 setting_is 'readout=true' || fail "结果朗读 not kept: $(cat "$settings" 2>&1)"
if [ -n "$screenshot" ]; then
  xdotool key Escape
  xdotool type --delay 30 '99999999999999*99999999999999='
  sleep 0.3  # a picture for a person to look at, not a check
  import -window root "$screenshot"
fi
closes_on_alt_f4 "$app"

# Both choices are read at the next start: the menu's items start ticked, so choosing them
# again unticks them.
start_calculator "$program" 30
menu_item g
wait_for 10 setting_is 'grouping=false' || fail "数字分组 was not on after a restart"
menu_item r
wait_for 10 setting_is 'readout=false' || fail "结果朗读 was not on after a restart"
closes_on_alt_f4 "$app"
echo "PASS"
