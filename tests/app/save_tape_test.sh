#!/usr/bin/env bash
# abacor --save-tape FILE [--day DAY] on a tape file, without a display: the whole tape or one
# day as text, CSV or PDF, exit 0; the tape file only read; an unknown type, a day that is no
# date or has nothing, an unwritable place: one line on stderr, exit 1, no file left behind.
# Usage: save_tape_test.sh PATH_TO_ABACOR
set -euo pipefail
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp LANG=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$XDG_DATA_HOME/Abacor"
tape=$XDG_DATA_HOME/Abacor/tape.txt
printf '%s\n' '# Abacor 计算记录 4' $'2026-12-13 09:00:00\t1409.5' $'2026-12-13 09:00:01\t200 ＋' \
  $'2026-12-13 09:00:02\t1609.5 ＝' $'2026-12-13 09:00:03\tAC' 'AC' $'2026-12-14 10:00:00\t10' \
  $'2026-12-14 10:00:01\t3 ÷' $'2026-12-14 10:00:02\t3.33 ＝ [3.3333333333333333333333333333]' \
  >"$tape"
chmod 0600 "$tape"
before=$(stat -c '%s %Y %a' "$tape"; sha256sum <"$tape")

saves() {  # saves FILE [ARGS...]: exit 0, nothing said
  local file=$1 status=0
  shift
  "$program" --save-tape "$file" "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
  [ "$status" = 0 ] || fail "--save-tape $file $*: exit $status: $(cat "$tmp/err")"
  [ ! -s "$tmp/out" ] || fail "--save-tape $file: wrote to stdout"
  [ -s "$file" ] || fail "--save-tape $file: no file"
}
refuses() {  # refuses FILE MESSAGE [ARGS...]: exit 1, the one line, no file
  local file=$1 message=$2 status=0
  shift 2
  "$program" --save-tape "$file" "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
  [ "$status" = 1 ] || fail "--save-tape $file $*: exit $status, expected 1"
  [ "$(cat "$tmp/err")" = "abacor: $message" ] || fail "--save-tape $file $*: said '$(cat "$tmp/err")'"
  [ ! -e "$file" ] || fail "--save-tape $file $*: a file was left"
}

saves "$tmp/all.txt"
grep -q '^1609.5 ＝$' "$tmp/all.txt" || fail "text: $(cat "$tmp/all.txt")"
grep -q '3.33 ＝ \[3.3333333333333333333333333333\]' "$tmp/all.txt" || fail "text: no value used"
saves "$tmp/day.csv" --day 2026-12-13
expected=$'\xEF\xBB\xBF日期时间,数值,标记,计算值\r\n2026-12-13 09:00:00,1409.5,,\r\n2026-12-13 09:00:01,200,＋,\r\n2026-12-13 09:00:02,1609.5,＝,\r\n2026-12-13 09:00:03,,AC,\r\n'
printf '%s' "$expected" >"$tmp/expected.csv"
cmp -s "$tmp/day.csv" "$tmp/expected.csv" || fail "csv of a day: $(cat -A "$tmp/day.csv")"
saves "$tmp/ALL.CSV"
! grep -q '^,,AC' "$tmp/ALL.CSV" || fail "csv: a run's start is a row"
grep -q '3.33,＝,3.3333333333333333333333333333' "$tmp/ALL.CSV" || fail "csv: no 计算值"
saves "$tmp/day.pdf" --day 2026-12-14
[ "$(head -c 5 "$tmp/day.pdf")" = "%PDF-" ] || fail "pdf: not a PDF"
[ "$(stat -c '%a' "$tmp/day.pdf")" = 600 ] || fail "pdf: readable by others"

refuses "$tmp/x.doc" "'$tmp/x.doc': the file's name must end in .txt, .csv or .pdf"
refuses "$tmp/x.txt" "'2026-02-30' is no day: write it YYYY-MM-DD" --day 2026-02-30
refuses "$tmp/x.txt" "the tape has nothing on 2026-12-01" --day 2026-12-01
refuses "$tmp/no/such/folder/x.txt" "cannot write '$tmp/no/such/folder/x.txt'"
# An existing file stays as it was when the new one cannot be made.
echo keep >"$tmp/kept.txt"
status=0
"$program" --save-tape "$tmp/kept.txt" --day 2026-12-01 2>/dev/null || status=$?
[ "$status" = 1 ] && [ "$(cat "$tmp/kept.txt")" = keep ] || fail "an existing file was touched"
# In Chinese where the messages are.
status=0
LANG=zh_CN.UTF-8 "$program" --save-tape "$tmp/x.txt" --day 2026-12-01 2>"$tmp/err" || status=$?
[ "$status" = 1 ] && [ "$(cat "$tmp/err")" = "abacor：计算记录中没有 2026-12-01 的记录" ] ||
  fail "zh: exit $status, said '$(cat "$tmp/err")'"

after=$(stat -c '%s %Y %a' "$tape"; sha256sum <"$tape")
[ "$before" = "$after" ] || fail "the tape file changed"
[ "$(ls "$XDG_DATA_HOME/Abacor")" = tape.txt ] || fail "files beside the tape: $(ls "$XDG_DATA_HOME/Abacor")"
echo "PASS"
