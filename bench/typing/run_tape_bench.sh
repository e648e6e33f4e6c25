#!/usr/bin/env bash
# Typing with a tape file that cannot be written beside one that is written, in one run: the
# typing benchmark's 2,000-key bursts into two copies of the calculator, alternating, each with
# a full tape (10,000 entries, so every entry also drops the oldest) in a data folder of its own.
# The failing one's file is larger than the file-size limit it runs under, so every append is
# refused (EFBIG) and its entries wait in memory. Goal: the same CPU per key (ratio about 1.0).
# Usage: bench/typing/run_tape_bench.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rounds=${2:-5}
cmake --build "$build" --target abacor abacor_typing_bench >/dev/null
abacor=$(realpath "$build/bin/abacor")

source tests/support/private_x.sh
start_private_x

full_tape() {
  printf '# Abacor 计算记录 2\n'
  for ((i = 1; i <= 10000; i++)); do printf '2026-12-13 09:00:00\t%d ＝\n' "$i"; done
}

# make_calculator NAME LIMIT: a script that starts the calculator with its own folders, under a
# file-size limit in KiB (or none).
make_calculator() {
  local home=$tmp/$1.home
  mkdir -p "$home/data/Abacor" "$home/runtime"
  chmod 700 "$home/runtime"
  full_tape >"$home/data/Abacor/tape.txt"
  {
    echo '#!/usr/bin/env bash'
    echo "export XDG_DATA_HOME='$home/data' XDG_RUNTIME_DIR='$home/runtime'"
    # Ignored, a write past the limit fails instead of ending the program.
    echo "trap '' XFSZ"
    [ "$2" = none ] || echo "ulimit -f $2"
    echo "exec '$abacor'"
  } >"$tmp/$1"
  chmod +x "$tmp/$1"
}
make_calculator writing-tape none
size_kib=$(($(stat -c %s "$tmp/writing-tape.home/data/Abacor/tape.txt") / 1024))
make_calculator failing-tape $((size_kib - 1))

status=0
"$build/bin/abacor_typing_bench" "$tmp/writing-tape" "$tmp/failing-tape" "$rounds" \
  --two-calculators || status=$?
grow() { stat -c %s "$tmp/$1.home/data/Abacor/tape.txt"; }
echo "tape files after the run: writing-tape $(grow writing-tape) bytes," \
  "failing-tape $(grow failing-tape) bytes (unchanged: $((size_kib * 1024)) and more)"
# The benchmark's own verdict is against a floor's goal; here the figures are the answer.
exit 0
