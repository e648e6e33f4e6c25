#!/usr/bin/env bash
# Typing benchmark on a private Xvfb (no window manager): 2,000 keys at once into the calculator
# and into a bare Qt keypad floor, alternating. Prints CPU per key, the ratio and whether every
# result read back through the clipboard is right.
# Usage: bench/typing/run_typing_bench.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 5)
# CALCULATOR=PATH times another build of the calculator (an older one, for a before figure).
# GROUPING=on times it with its digit-group marks drawn (数字分组 remembered as on).
# FONTS=noto runs both with Debian's full Noto set (about 2,600 faces) beside the system's fonts,
# as a KDE or GNOME desktop has them (bench/noto_fonts.sh; the packages are fetched once).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rounds=${2:-5}
cmake --build "$build" --target abacor abacor_keypad_floor abacor_typing_bench >/dev/null

source tests/support/private_x.sh
if [ "${FONTS:-system}" = noto ]; then
  source bench/noto_fonts.sh
  use_noto_fonts
fi
start_private_x
if [ "${GROUPING:-off}" = on ]; then
  mkdir -p "$XDG_CONFIG_HOME/Abacor"
  printf '[display]
grouping=true
' >"$XDG_CONFIG_HOME/Abacor/abacor.conf"
fi

"$build/bin/abacor_typing_bench" "${CALCULATOR:-$build/bin/abacor}" "$build/bin/abacor_keypad_floor" \
  "$rounds"
