#!/usr/bin/env bash
# The expression box under a real Chinese input method: fcitx5 with pinyin active and its
# Chinese punctuation on. A plain line edit, built here as the control, must receive "（" for
# "(" (so the input method really is at work); the expression box must receive every key as
# typed and compute 21 and sin(30). Needs the packages fcitx5, fcitx5-pinyin,
# fcitx5-module-punctuation and fcitx5-frontend-qt6 (with Qt 5 WebEngine among their
# dependencies, so the package lists in scripts/ leave them out and ctest does not run this).
# By hand:
#   tests/expr/window/input_method_check.sh build/bin/abacor
set -uo pipefail
abacor=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
for tool in fcitx5 fcitx5-remote dbus-run-session xdotool xclip g++ pkg-config; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 0; }
done
ls /usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so \
  >/dev/null 2>&1 || { echo "SKIP: no fcitx5-frontend-qt6"; exit 0; }
source "$here/../../support/private_x.sh"
tmp=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT

cat >"$tmp/control.cpp" <<'CPP'
#include <QApplication>
#include <QLineEdit>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle("input-method-control");
    edit.show();
    return app.exec();
}
CPP
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC "$tmp/control.cpp" -o "$tmp/control" $(pkg-config --cflags --libs Qt6Widgets) ||
  { echo "FAIL: the control does not build"; exit 1; }

start_private_x "$tmp"
export DISPLAY=$display HOME=$tmp/home LANG=zh_CN.UTF-8 QT_IM_MODULE=fcitx
export XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Pinyin in every window from the start, as a Chinese desktop is set up.
printf '%s\n' '[Groups/0]' 'Name=Default' 'Default Layout=us' 'DefaultIM=pinyin' '' \
  '[Groups/0/Items/0]' 'Name=keyboard-us' 'Layout=' '' '[Groups/0/Items/1]' 'Name=pinyin' \
  'Layout=' '' '[GroupOrder]' '0=Default' >"$XDG_CONFIG_HOME/fcitx5/profile"
printf '%s\n' '[Behavior]' 'ActiveByDefault=True' 'ShareInputState=All' \
  >"$XDG_CONFIG_HOME/fcitx5/config"

export abacor tmp
dbus-run-session -- bash -c '
  fail() { echo "FAIL: $*"; exit 1; }
  fcitx5 -d --disable=wayland >"$tmp/fcitx5.log" 2>&1
  for _ in $(seq 100); do [ "$(fcitx5-remote 2>/dev/null)" = 2 ] && break; sleep 0.1; done
  [ "$(fcitx5-remote -n)" = pinyin ] || fail "pinyin is not active: $(fcitx5-remote -n)"
  box_text() {  # what the focused box holds, through the clipboard
    xclip -selection clipboard -i </dev/null
    xdotool key --clearmodifiers ctrl+a ctrl+c
    for _ in $(seq 40); do t=$(xclip -o -selection clipboard 2>/dev/null) && [ -n "$t" ] && break; sleep 0.05; done
    printf %s "$t"
  }
  "$tmp/control" & control=$!
  w=$(timeout 20 xdotool search --sync --onlyvisible --name input-method-control | head -n1)
  xdotool windowfocus --sync "$w"
  # The toolkit connects to the input method after the window shows: type until it answers.
  start=$(date +%s%N)
  for _ in $(seq 50); do
    xdotool key ctrl+a BackSpace
    xdotool type --delay 60 "("
    got=$(box_text)
    [ "$got" = "（" ] && break
    sleep 0.1
  done
  ready_ms=$((($(date +%s%N) - start) / 1000000))
  kill $control
  [ "$got" = "（" ] || fail "the control got [$got]: the input method is not at work"
  echo "control: \"(\" typed into a plain line edit arrives as \"$got\" (after ${ready_ms} ms)"

  "$abacor" & app=$!
  w=$(timeout 20 xdotool search --sync --onlyvisible --class abacor | head -n1)
  xdotool windowfocus --sync "$w" key F2
  b=$(timeout 20 xdotool search --sync --onlyvisible --name "表达式计算器" | head -n1)
  xdotool windowfocus --sync "$b"
  status=0
  # Typed three times over, so that the later rounds come well after the time the control
  # needed to meet the input method.
  for case in "3*(2+5)" "sin(30)" "2^3" ".5+1" "3*(2+5)" "sin(30)" "2^3" ".5+1" "3*(2+5)"; do
    xdotool key ctrl+a BackSpace
    xdotool type --delay 60 "$case"
    got=$(box_text)
    if [ "$got" = "$case" ]; then echo "expression box: $case arrives as typed"
    else echo "FAIL: expression box: $case arrives as [$got]"; status=1; fi
  done
  # Auto-copy on: the result reaches the clipboard.
  xdotool key ctrl+a BackSpace
  xdotool type --delay 60 "3*(2+5)"
  xdotool mousemove --window "$b" 400 15 click 1  # 自动复制结果
  xclip -selection clipboard -i </dev/null
  xdotool mousemove --window "$b" 396 80 click 1  # 计算
  for _ in $(seq 40); do r=$(xclip -o -selection clipboard 2>/dev/null) && [ "$r" = 21 ] && break; sleep 0.05; done
  [ "$r" = 21 ] && echo "expression box: 3*(2+5) gives 21" || { echo "FAIL: 3*(2+5) gave [$r]"; status=1; }
  kill $app
  fcitx5-remote -e 2>/dev/null
  exit $status
'
status=$?
[ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
