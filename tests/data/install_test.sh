#!/usr/bin/env bash
# The program as installed: cmake --install into a temporary DESTDIR, the desktop files checked
# by the desktops' own validators, nothing but the program and its module installed, and the
# installed binary started on a private X server, away from the build tree, until its window
# maps and its voice module loads from the installed folder.
# Usage: install_test.sh BUILD_DIR VERSION APP_ID
source "$(dirname "$0")/../support/private_x.sh"
build=$1 version=$2 id=$3

stage=$tmp/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$tmp/install.log" || fail "install failed"
root=$stage/usr
share=$root/share

# Only the program and its voice module are programs; no test, benchmark, fuzzer or tool.
[ "$(cd "$root/bin" && ls)" = "abacor" ] || fail "bin/ holds: $(ls "$root/bin")"
modules=$(find "$root" -name 'abacor_voice_module*' -type f)
[ "$(echo "$modules" | wc -l)" -eq 1 ] && [ -n "$modules" ] || fail "voice module: '$modules'"
case "$modules" in "$root"/lib/*/abacor_voice_module.so | "$root"/lib/*/*/abacor_voice_module.so) ;;
  *) fail "voice module not in a folder of its own under lib/: $modules" ;; esac
stray=$(find "$stage" \( -iname '*test*' -o -iname '*bench*' -o -iname '*fuzz*' \
  -o -name 'abacor-*' -o -name '*.a' \) -print)
[ -z "$stray" ] || fail "installed by mistake: $stray"
! readelf -d "$root/bin/abacor" "$modules" | grep -qE 'R(UN)?PATH' || fail "a run path into the build"

# Desktop entry and AppStream data, as the desktops' validators see them.
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" >"$tmp/dfv" 2>&1 || true
[ ! -s "$tmp/dfv" ] || fail "desktop-file-validate: $(cat "$tmp/dfv")"
appstreamcli validate --no-net "$metainfo" >"$tmp/as" 2>&1 || fail "appstreamcli: $(cat "$tmp/as")"
! grep -qE '^(E|W):' "$tmp/as" || fail "appstreamcli: $(cat "$tmp/as")"
grep -qx "Icon=$id" "$desktop" || fail "the entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream data launches another entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the AppStream data"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")

# Icons: every size the desktops ask for, at that size, and the scalable one.
for size in 16 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size}px icon"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}px"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"

# The manual page renders without a warning and has every section.
page=$share/man/man1/abacor.1
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$tmp/man" 2>"$tmp/man.err" ||
  fail "man failed"
[ ! -s "$tmp/man.err" ] || fail "man warnings: $(cat "$tmp/man.err")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT FILES BUGS; do
  grep -qx "$section" "$tmp/man" || fail "no $section section in the manual page"
done
grep -q "Abacor $version" "$tmp/man" || fail "the manual page shows another version"
grep -qE '^ +Ctrl\+S +MS' "$tmp/man" || fail "no key table in the manual page"

# The Chinese page beside it, the same way; both name the keys the program adds and the tape.
zh_page=$share/man/zh_CN/man1/abacor.1
[ -f "$zh_page" ] || fail "no Chinese manual page"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$zh_page" >"$tmp/man.zh" 2>"$tmp/man.err" ||
  fail "man failed on the Chinese page"
[ ! -s "$tmp/man.err" ] || fail "man warnings on the Chinese page: $(cat "$tmp/man.err")"
for section in 名称 概述 描述 选项 按键 环境 文件 缺陷; do
  grep -qx "$section" "$tmp/man.zh" || fail "no $section section in the Chinese manual page"
done
grep -qE '^ +Ctrl\+S +MS' "$tmp/man.zh" || fail "no key table in the Chinese manual page"
for page in "$tmp/man" "$tmp/man.zh"; do
  for needle in F4 Ctrl+V Ctrl+D '$XDG_DATA_HOME/Abacor/tape.txt' '~/.local/share/Abacor/tape.txt'; do
    grep -qF -- "$needle" "$page" || fail "$needle missing from $page"
  done
done
! grep -q 'saves nothing' "$tmp/man" || fail "the manual page says nothing is saved"

# Run where nothing points back at the build: an empty environment, the temporary folder as
# home and working folder, the installation itself not at its prefix.
clean=(env -i -C "$tmp" HOME="$tmp" PATH=/usr/bin:/bin LANG=C.UTF-8)
out=$("${clean[@]}" "$root/bin/abacor" --version) || fail "--version failed without a display"
[ "$out" = "abacor $version" ] || fail "--version printed '$out'"
"${clean[@]}" "$root/bin/abacor" --help >"$tmp/help" 2>"$tmp/help.err" || fail "--help failed"
[ ! -s "$tmp/help.err" ] || fail "--help wrote to standard error: $(cat "$tmp/help.err")"
grep -q '^Usage: abacor' "$tmp/help" || fail "--help printed: $(cat "$tmp/help")"
"${clean[@]}" LANG=zh_CN.UTF-8 "$root/bin/abacor" --help >"$tmp/help" || fail "Chinese --help failed"
grep -q '^用法：abacor' "$tmp/help" || fail "--help under zh_CN printed: $(cat "$tmp/help")"

start_private_x
x() { DISPLAY=$display "$@"; }

# An unknown option: one line and the usage on standard error, status 2, no window.
status=0
"${clean[@]}" DISPLAY="$display" timeout 10 "$root/bin/abacor" --bogus >"$tmp/out" 2>"$tmp/err" || status=$?
[ "$status" -eq 2 ] || fail "unknown option gave status $status"
[ ! -s "$tmp/out" ] || fail "unknown option wrote to standard output"
[ "$(head -n1 "$tmp/err")" = "abacor: unknown option '--bogus'" ] || fail "$(cat "$tmp/err")"
grep -q '^Usage: abacor' "$tmp/err" || fail "no usage after the error"

# Qt's own options still reach Qt.
"${clean[@]}" DISPLAY="$display" XDG_RUNTIME_DIR="$tmp" "$root/bin/abacor" -platform xcb -style Fusion \
  >"$tmp/app.log" 2>&1 &
app=$!
track "$app"
window=$(x timeout 20 xdotool search --sync --onlyvisible --class "^$wm_class\$" | head -n1) ||
  fail "no window mapped: $(cat "$tmp/app.log")"
class=$(x xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"abacor\", \"$wm_class\"" ] || fail "window class: $class"

# Voice on (F3) and a digit: the prompt player comes from the installed folder.
x xdotool windowfocus --sync "$window" key F3 type 1
module_loaded() {
  loaded=$(grep -o '/[^ ]*abacor_voice_module[^ ]*' "/proc/$app/maps" | head -n1 || true)
  [ -n "$loaded" ]
}
wait_for 10 module_loaded || true
[ "$loaded" = "$modules" ] || fail "voice module loaded from '$loaded', not '$modules'"
kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$tmp/app.log")"
echo "PASS"
