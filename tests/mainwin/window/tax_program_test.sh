#!/usr/bin/env bash
# The real program on a private X server: 显示税率键 from the display's menu shows the tax keys,
# a click on +税 and the keys T, Shift+T and Ctrl+T work, and the row and the rate outlive a
# restart in the settings folder. The display is read back through Ctrl+D's capitals.
# Usage: tax_program_test.sh PATH_TO_ABACOR [SCREENSHOT.png]
source "$(dirname "$0")/../../support/private_x.sh"
program=$1
screenshot=${2:-}
start_private_x
export LANG=zh_CN.UTF-8
settings=$XDG_CONFIG_HOME/Abacor/abacor.conf

setting_is() { grep -qx "$1" "$settings" 2>/dev/null; }
# The display as capitals on the clipboard: $1 the capitals expected, $2 what was done.
shows() {
  xdotool key ctrl+d
  wait_for 10 clipboard_holds "$1" || fail "after $2 the capitals are '$(clipboard)', not '$1'"
}
window_id() { xdotool search --onlyvisible --class abacor | head -1; }
# +税 lies in the second column of the row below the grid (twips 1200..2175 across,
# 5760..6495 down, 15 twips a pixel).
click_tax_plus() {
  xdotool mousemove --window "$(window_id)" 112 408 click 1
}

app=""
start_calculator "$program" 30
height_before=$(xdotool getwindowgeometry "$(window_id)" | awk -F'[x ]' '/Geometry/ {print $NF}')
menu_item t
wait_for 10 setting_is 'tax_keys=true' || fail "显示税率键 not kept: $(cat "$settings" 2>&1)"
grown() {
  local h
  h=$(xdotool getwindowgeometry "$(window_id)" | awk -F'[x ]' '/Geometry/ {print $NF}')
  [ "$h" -gt "$height_before" ]
}
wait_for 10 grown || fail "the window did not grow a row for the tax keys"
xdotool type --delay 30 '100'
click_tax_plus
shows '人民币壹佰壹拾叁元整' '100 and a click on +税'
xdotool key Escape
xdotool type --delay 30 '113'
xdotool key shift+t
shows '人民币壹佰元整' '113 and Shift+T'
xdotool key Escape
xdotool type --delay 30 '200'
xdotool key t
shows '人民币贰佰贰拾陆元整' '200 and T'
xdotool key Escape
xdotool type --delay 30 '9'
xdotool key ctrl+t
wait_for 10 setting_is 'rate=9' || fail "the rate 9 was not kept: $(cat "$settings" 2>&1)"
if [ -n "$screenshot" ]; then
  sleep 0.3  # a picture for a person to look at, not a check
  import -window root "$screenshot"
fi
closes_on_alt_f4 "$app"

# The row and the rate at the next start.
start_calculator "$program" 30
xdotool type --delay 30 '100'
click_tax_plus
shows '人民币壹佰零玖元整' '100 and +税 at 9 % after a restart'
closes_on_alt_f4 "$app"
echo "PASS"
