#!/bin/sh
# abacor-expr: arguments and standard input, blanks removed, one line each, exit status 0.
set -u
driver=$1
fail=0
check() {  # name, expected, actual
    if [ "$2" != "$3" ]; then
        printf '%s: expected [%s] got [%s]\n' "$1" "$2" "$3"
        fail=1
    fi
}
out=$("$driver" "1 + 2" "1/0" "7 Mod 3" "-1/3" ""); rc=$?
check arguments "$(printf '3\nerror\n1\n-0.333333333333\nerror')" "$out"
check "arguments status" 0 "$rc"
out=$(printf '2 ^ 3 ^ 2\r\nsin(\n\n1 2\n' | "$driver"); rc=$?
check stdin "$(printf '64\nerror\nerror\n12')" "$out"
check "stdin status" 0 "$rc"
out=$(printf '' | "$driver")
check "empty input" "" "$out"
exit $fail
