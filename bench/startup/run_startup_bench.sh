#!/usr/bin/env bash
# Start-up benchmark: time from exec to the first paint of the top-level window as another X
# client sees it (XDamage, first drawing that leaves the window more than one colour), beside the
# time to its MapNotify and to its last paint within the next second, and resident memory 1 s
# after the first paint, for the calculator and for a bare Qt floor (one frameless window, 40
# push buttons), alternating (each first every other round), 30 runs each, on a private Xvfb.
# Prints the medians and the goals: first paint within 1.15x the floor's, showing the final
# content, memory at most 6 MiB above; beside them the median of each round's paint ratio.
# Usage: bench/startup/run_startup_bench.sh [BUILD_DIR]   (default: build)
# CALCULATOR=PATH times another build of the calculator (an older one, for a before figure).
# TAX_KEYS=on starts it with the tax keys' row shown (显示税率键 remembered as on).
# FONTS=noto runs both with Debian's full Noto set (about 2,600 faces) beside the system's fonts,
# as a KDE or GNOME desktop has them (bench/noto_fonts.sh; the packages are fetched once).
# BREAKDOWN=1 also lists where the calculator's memory exceeds the floor's, mapping by mapping
# (resident KiB one second after the first paint; [heap] and [anon] are the allocations).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${RUNS:-30}
cmake --build "$build" --target abacor abacor_startup_floor abacor_paint_timer >/dev/null

source tests/support/private_x.sh
if [ "${FONTS:-system}" = noto ]; then
  source bench/noto_fonts.sh
  use_noto_fonts
fi
start_private_x
if [ "${TAX_KEYS:-off}" = on ]; then
  mkdir -p "$XDG_CONFIG_HOME/Abacor"
  printf '[display]\ntax_keys=true\n' >"$XDG_CONFIG_HOME/Abacor/abacor.conf"
fi

timer="$build/bin/abacor_paint_timer"
# One unmeasured start of each warms the page cache and the font cache.
app=${CALCULATOR:-$build/bin/abacor}
"$timer" "$app" >/dev/null
"$timer" "$build/bin/abacor_startup_floor" >/dev/null
# Which program started just before shifts a start by up to 2 ms: each goes first every other
# round.
for i in $(seq "$runs"); do
  if ((i % 2)); then
    "$timer" "$build/bin/abacor_startup_floor" >>"$tmp/floor"
    "$timer" "$app" >>"$tmp/abacor"
  else
    "$timer" "$app" >>"$tmp/abacor"
    "$timer" "$build/bin/abacor_startup_floor" >>"$tmp/floor"
  fi
done
# KEEP=DIR keeps each run's figures.
if [ -n "${KEEP:-}" ]; then cp "$tmp/floor" "$tmp/abacor" "$KEEP/"; fi

if [ "${BREAKDOWN:-0}" = 1 ]; then
  PAINT_TIMER_SMAPS=$tmp/floor.smaps "$timer" "$build/bin/abacor_startup_floor" >/dev/null
  PAINT_TIMER_SMAPS=$tmp/abacor.smaps "$timer" "$app" >/dev/null
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anon]"; next }
       /^Rss:/ { kib[name, FILENAME ~ /abacor/] += $2; names[name] = 1 }
       END { for (n in names) { d = kib[n, 1] - kib[n, 0]; if (d >= 64 || d <= -64)
               printf "%+7d KiB  %7d  %7d  %s\n", d, kib[n, 1], kib[n, 0], n } }' \
    "$tmp/floor.smaps" "$tmp/abacor.smaps" | sort -rn |
    { echo "  above    abacor    floor  mapping"; cat; }
  echo
fi

median() {  # column $2 of file $1
  sort -n -k"$2","$2" "$1" | awk -v col="$2" '{v[NR]=$col} END {
    if (NR % 2) print v[(NR+1)/2]; else printf "%.1f\n", (v[NR/2]+v[NR/2+1])/2 }'
}
floor_map=$(median "$tmp/floor" 1); app_map=$(median "$tmp/abacor" 1)
floor_ms=$(median "$tmp/floor" 2); app_ms=$(median "$tmp/abacor" 2)
floor_last=$(median "$tmp/floor" 3); app_last=$(median "$tmp/abacor" 3)
floor_kib=$(median "$tmp/floor" 4); app_kib=$(median "$tmp/abacor" 4)
app_final=$(awk '{n += $5} END {print n}' "$tmp/abacor")
# The same round's two starts side by side: less of the machine's drift than two medians.
paired=$(paste "$tmp/floor" "$tmp/abacor" | awk '{print $7 / $2}' | sort -n |
  awk '{v[NR]=$1} END {printf "%.4f", NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}')
awk -v fm="$floor_map" -v am="$app_map" -v fp="$floor_ms" -v ap="$app_ms" -v fl="$floor_last" \
    -v al="$app_last" -v fk="$floor_kib" -v ak="$app_kib" -v final="$app_final" -v n="$runs" -v paired="$paired" 'BEGIN {
  printf "median of %d runs   map (ms)  first paint (ms)  last paint (ms)  RSS 1 s after paint (MiB)\n", n
  printf "bare Qt floor      %8.1f  %16.1f  %15.1f  %8.1f\n", fm, fp, fl, fk/1024
  printf "abacor             %8.1f  %16.1f  %15.1f  %8.1f\n", am, ap, al, ak/1024
  printf "map ratio %.2f, last paint ratio %.2f\n", am/fm, al/fl
  ok_time = ap <= 1.15*fp; ok_mem = (ak-fk) <= 6*1024; ok_final = final == n
  printf "first paint ratio %.2f (goal <= 1.15): %s\n", ap/fp, ok_time ? "met" : "MISSED"
  printf "first paint ratio round by round, median %.2f\n", paired
  printf "first paint showed the final content in %d of %d runs: %s\n", final, n, ok_final ? "met" : "MISSED"
  printf "memory above floor %.1f MiB (goal <= 6): %s\n", (ak-fk)/1024, ok_mem ? "met" : "MISSED"
  exit !(ok_time && ok_mem && ok_final) }'
