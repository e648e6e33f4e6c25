#!/usr/bin/env bash
# The real program on a private X server: a number copied in another program (xclip) is pasted
# with Ctrl+V and calculated with; the tape outlives a restart, a damaged tape file is read as
# far as it makes sense and put aside, and a data folder that cannot be written costs nothing
# but the file.
# Usage: [WM=openbox] [TEST_LANG=zh_CN.UTF-8] tape_paste_program_test.sh PATH_TO_ABACOR [SCREENSHOT.png]
set -euo pipefail
source "$(dirname "$0")/../../support/private_x.sh"
program=$1
screenshot=${2:-}
tmp=$(mktemp -d)
xvfb=""
app=""
owners=()
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  for pid in "${owners[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
start_private_x "$tmp"
export DISPLAY=$display
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp LANG=${TEST_LANG:-C.UTF-8}
unset DBUS_SESSION_BUS_ADDRESS

fail() { echo "FAIL: $*" >&2; exit 1; }

# WM=openbox (or metacity, xfwm4) runs the same under that window manager.
if [ -n "${WM:-}" ]; then
  "$WM" >/dev/null 2>&1 &
  owners+=($!)
  sleep 0.5
fi

window=""
start() {
  "$program" >"$tmp/out" 2>&1 &
  app=$!
  wait_for_window 300  # generous: other tests share the machine's two cores
  [ -n "$window" ] || fail "no window mapped: $(cat "$tmp/out")"
  sleep 0.3  # the tape file is read after the first paint
}
stop() {
  xdotool keydown alt key F4 keyup alt
  for _ in $(seq 60); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$app" 2>/dev/null; then fail "still running after Alt+F4"; fi
  wait "$app" || fail "exit status $?"
  app=""
}
copy_from_another_program() {
  printf '%s' "$1" >"$tmp/copied"
  xclip -selection clipboard -i -quiet "$tmp/copied" >/dev/null 2>&1 &
  owners+=($!)
  sleep 0.2
}
auto_copy() {  # C_AutoCopy lies at 272..345 x 75..92 (twips / 15)
  xdotool mousemove --window "$window" 290 83 click 1
}
clipboard() { timeout 5 xclip -o -selection clipboard; }

# ---- Paste a number as people copy it, then calculate with it ----
export XDG_DATA_HOME=$tmp/data
# The data folder is named after the application (QStandardPaths::AppDataLocation).
tape=$XDG_DATA_HOME/Abacor/tape.txt
start
auto_copy
copy_from_another_program '¥1,234.50'
xdotool key ctrl+v
xdotool type --delay 30 '+1='
sleep 0.3
[ "$(clipboard)" = "1235.5" ] || fail "after pasting ¥1,234.50 and +1= the clipboard holds '$(clipboard)'"
# Shift+Insert pastes too; a refused text changes nothing.
copy_from_another_program '(2,000)'
xdotool key shift+Insert
xdotool type --delay 30 '*2='
sleep 0.3
[ "$(clipboard)" = "-4000" ] || fail "after (2,000) *2= the clipboard holds '$(clipboard)'"
copy_from_another_program '12 34'
xdotool key ctrl+v
xdotool type --delay 30 '+1='
sleep 0.3
[ "$(clipboard)" = "-3999" ] || fail "a refused paste changed the calculation: '$(clipboard)'"
# The display's menu (T_Show lies at 8..433 x 16..65): "复制" its text, "粘贴" the clipboard's.
copy_from_another_program '3,000 元'
xdotool mousemove --window "$window" 200 40 click 3
sleep 0.3
xdotool key Down Down Return
xdotool type --delay 30 '+1='
sleep 0.3
[ "$(clipboard)" = "3001" ] || fail "after the menu's paste and +1= the clipboard holds '$(clipboard)'"
copy_from_another_program 'something else'
xdotool mousemove --window "$window" 200 40 click 3
sleep 0.3
xdotool key Down Return
sleep 0.3
[ "$(clipboard)" = "3001" ] || fail "the menu's copy put '$(clipboard)' on the clipboard"
stop
grep -qx '1235.5 ＝' "$tape" || fail "no result on the tape file: $(cat "$tape")"

# ---- A restart finds the earlier calculation: the next write keeps it ----
start
xdotool type --delay 30 '7*6='
sleep 0.4
if [ -n "$screenshot" ]; then
  xdotool key F4
  sleep 0.5
  import -window root "$screenshot"
fi
stop
grep -qx '1235.5 ＝' "$tape" || fail "the earlier calculation is gone after a restart: $(cat "$tape")"
grep -qx '42 ＝' "$tape" || fail "the new calculation is not on the tape: $(cat "$tape")"

# ---- A damaged file: read as far as it makes sense, put aside as tape.txt.bad ----
{ printf '# Abacor 计算记录 1\n5 ＋\n'; head -c 3000 /dev/urandom; printf '\n9 ＝\n\xff\xfe bad\n'; } >"$tape"
cp "$tape" "$tmp/damaged"
start
xdotool type --delay 30 '1+1='
sleep 0.4
stop
cmp -s "$tape.bad" "$tmp/damaged" || fail "the damaged file was not put aside"
head -n1 "$tape" | grep -qx '# Abacor 计算记录 1' || fail "no sound file written back"
grep -qx '9 ＝' "$tape" || fail "the readable part of the damaged file is gone: $(cat "$tape")"
grep -qx '2 ＝' "$tape" || fail "the new calculation is not on the tape: $(cat "$tape")"
if LC_ALL=C grep -q $'\xff' "$tape"; then fail "damaged bytes written back"; fi

# ---- A data folder that cannot be written: the calculator works as ever ----
printf 'not a folder' >"$tmp/file"
export XDG_DATA_HOME=$tmp/file/data
start
auto_copy
xdotool type --delay 30 '6*7='
sleep 0.4
[ "$(clipboard)" = "42" ] || fail "with an unwritable data folder the clipboard holds '$(clipboard)'"
stop
echo "PASS"
