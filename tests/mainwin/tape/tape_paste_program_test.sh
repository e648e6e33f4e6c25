#!/usr/bin/env bash
# The real program on a private X server: a number copied in another program (xclip) is pasted
# with Ctrl+V and calculated with; the tape outlives a restart, a damaged tape file is read as
# far as it makes sense and put aside, and a data folder that cannot be written costs nothing
# but the file.
# Usage: [WM=openbox] [TEST_LANG=zh_CN.UTF-8] tape_paste_program_test.sh PATH_TO_ABACOR [SCREENSHOT.png]
source "$(dirname "$0")/../../support/private_x.sh"
program=$1
screenshot=${2:-}
start_private_x
export LANG=${TEST_LANG:-C.UTF-8}

# WM=openbox (or metacity, xfwm4, kwin_x11, or a command such as
# WM="dbus-run-session -- mutter --x11 --replace") runs the same under that window manager.
if [ -n "${WM:-}" ]; then
  # shellcheck disable=SC2086  # a command with its arguments
  $WM >/dev/null 2>&1 &
  track $!
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 20 wm_running || fail "$WM did not start"
fi

app=""
stop() { closes_on_alt_f4 "$app"; }
copy_from_another_program() {
  printf '%s' "$1" >"$tmp/copied"
  xclip -selection clipboard -i -quiet "$tmp/copied" >/dev/null 2>&1 &
  track $!
  wait_for 10 clipboard_holds "$1" || fail "xclip did not take the clipboard"
}
# C_AutoCopy lies at 272..345 x 75..92 (twips / 15): ticked once its box looks otherwise.
auto_copy_box() { import -window "$window" -crop 20x18+272+75 rgb:- 2>/dev/null | md5sum; }
auto_copy() {
  local before
  before=$(auto_copy_box)
  xdotool mousemove --window "$window" 290 83 click 1
  ticked() { [ "$(auto_copy_box)" != "$before" ]; }
  wait_for 10 ticked || fail "the click did not tick auto-copy"
}
# The display's menu (T_Show lies at 8..433 x 16..65), a window of the program's beside the
# main one that is not a tooltip: keys go to it once it is on the screen, and it has taken
# them once it is gone.
menu_shown() {
  local w
  for w in $(xdotool search --onlyvisible --class abacor 2>/dev/null); do
    [ "$w" != "$window" ] || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || return 0
  done
  return 1
}
menu_gone() { ! menu_shown; }
choose_in_display_menu() {
  local before
  before=$(display_box)
  xdotool mousemove --window "$window" 200 40 click 3
  wait_for 10 menu_shown || fail "the display's menu did not open"
  xdotool key "$@"
  wait_for 10 menu_gone || fail "the display's menu did not close on $*"
  [ "$*" != "Down Down Return" ] || wait_for 10 display_settled_from "$before" ||
    fail "the menu's paste changed nothing on the display"
}
# A paste is read off the key's handler, so the keys after it wait until it has landed: until
# the display box (T_Show, 8..433 x 16..65) looks otherwise than before and holds still.
display_box() { import -window "$window" -crop 425x49+8+16 rgb:- 2>/dev/null | md5sum; }
display_settled_from() {
  local now
  now=$(display_box)
  [ "$now" != "$1" ] && [ "$(display_box)" = "$now" ]
}
paste_with() {
  local before
  before=$(display_box)
  xdotool key "$1"
  wait_for 10 display_settled_from "$before" || fail "$1 changed nothing on the display"
}
# Auto-copy on: TEXT on the clipboard once the keys typed so far are done.
expect_clipboard() {
  wait_for 10 clipboard_holds "$1" || fail "$2: the clipboard holds '$(clipboard)', expected $1"
}
# An entry's line in the tape file, after its date and time or (read from an older file) alone.
on_tape() { grep -qP "^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\t)?\\Q$1\\E\$" "$tape"; }

# ---- Paste a number as people copy it, then calculate with it ----
# The data folder is named after the application (QStandardPaths::AppDataLocation).
tape=$XDG_DATA_HOME/Abacor/tape.txt
start_calculator "$program" 30
auto_copy
copy_from_another_program '¥1,234.50'
paste_with ctrl+v
xdotool type --delay 30 '+1='
expect_clipboard 1235.5 "after pasting ¥1,234.50 and +1="
# Shift+Insert pastes too; a refused text changes nothing.
copy_from_another_program '(2,000)'
paste_with shift+Insert
xdotool type --delay 30 '*2='
expect_clipboard -4000 "after (2,000) *2="
copy_from_another_program '12 34'
# Refused, it changes nothing whenever it lands: nothing to wait for.
xdotool key ctrl+v
xdotool type --delay 30 '+1='
expect_clipboard -3999 "after a refused paste and +1="
# The display's menu: "复制" its text, "粘贴" the clipboard's.
copy_from_another_program '3,000 元'
choose_in_display_menu Down Down Return
xdotool type --delay 30 '+1='
expect_clipboard 3001 "after the menu's paste and +1="
copy_from_another_program 'something else'
choose_in_display_menu Down Return
expect_clipboard 3001 "after the menu's copy"
stop
on_tape '1235.5 ＝' || fail "no result on the tape file: $(cat "$tape")"

# ---- A restart finds the earlier calculation: the next write keeps it ----
# The keys are handled in the order they come, Alt+F4 last, and the tape is written at exit.
start_calculator "$program" 30
xdotool type --delay 30 '7*6='
if [ -n "$screenshot" ]; then
  xdotool key F4
  widened() { ! xdotool getwindowgeometry "$window" | grep -q "Geometry: 443x"; }
  wait_for 10 widened || fail "F4 did not widen the window"
  # For the picture only: nothing tells another program that a paint is the last.
  sleep 0.5
  import -window root "$screenshot"
fi
stop
on_tape '1235.5 ＝' || fail "the earlier calculation is gone after a restart: $(cat "$tape")"
on_tape '42 ＝' || fail "the new calculation is not on the tape: $(cat "$tape")"

# ---- A damaged file: read as far as it makes sense, put aside as tape.txt.bad ----
{ printf '# Abacor 计算记录 1\n5 ＋\n'; head -c 3000 /dev/urandom; printf '\n9 ＝\n\xff\xfe bad\n'; } >"$tape"
cp "$tape" "$tmp/damaged"
start_calculator "$program" 30
xdotool type --delay 30 '1+1='
stop
cmp -s "$tape.bad" "$tmp/damaged" || fail "the damaged file was not put aside"
head -n1 "$tape" | grep -qx '# Abacor 计算记录 4' || fail "no sound file written back"
on_tape '9 ＝' || fail "the readable part of the damaged file is gone: $(cat "$tape")"
on_tape '2 ＝' || fail "the new calculation is not on the tape: $(cat "$tape")"
if LC_ALL=C grep -q $'\xff' "$tape"; then fail "damaged bytes written back"; fi

# ---- A data folder that cannot be written: the calculator works as ever ----
printf 'not a folder' >"$tmp/file"
export XDG_DATA_HOME=$tmp/file/data
start_calculator "$program" 30
auto_copy
xdotool type --delay 30 '6*7='
expect_clipboard 42 "with an unwritable data folder"
stop
echo "PASS"
