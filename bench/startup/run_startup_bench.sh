#!/usr/bin/env bash
# Start-up benchmark: time from exec to the MapNotify of the top-level window, and resident
# memory 1 s later, for the calculator and for a bare Qt floor (one frameless window, 40 push
# buttons), alternating, 10 runs each, on a private Xvfb. Prints the medians and the goals:
# time within 1.25x the floor's, memory at most 8 MiB above it.
# Usage: bench/startup/run_startup_bench.sh [BUILD_DIR]   (default: build)
# BREAKDOWN=1 also lists where the calculator's memory exceeds the floor's, mapping by mapping
# (resident KiB one second after mapping; [heap] and [anon] are the allocations).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${RUNS:-10}
cmake --build "$build" --target abacor abacor_startup_floor abacor_map_timer >/dev/null

tmp=$(mktemp -d)
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$tmp/display")
unset DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp

timer="$build/bin/abacor_map_timer"
# One unmeasured start of each warms the page cache and the font cache.
"$timer" "$build/bin/abacor" >/dev/null
"$timer" "$build/bin/abacor_startup_floor" >/dev/null
for i in $(seq "$runs"); do
  "$timer" "$build/bin/abacor_startup_floor" >>"$tmp/floor"
  "$timer" "$build/bin/abacor" >>"$tmp/abacor"
done

if [ "${BREAKDOWN:-0}" = 1 ]; then
  MAP_TIMER_SMAPS=$tmp/floor.smaps "$timer" "$build/bin/abacor_startup_floor" >/dev/null
  MAP_TIMER_SMAPS=$tmp/abacor.smaps "$timer" "$build/bin/abacor" >/dev/null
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
floor_ms=$(median "$tmp/floor" 1); floor_kib=$(median "$tmp/floor" 2)
app_ms=$(median "$tmp/abacor" 1); app_kib=$(median "$tmp/abacor" 2)
awk -v fm="$floor_ms" -v fk="$floor_kib" -v am="$app_ms" -v ak="$app_kib" -v n="$runs" 'BEGIN {
  printf "median of %d runs        map (ms)   RSS 1 s later (MiB)\n", n
  printf "bare Qt floor           %8.1f   %8.1f\n", fm, fk/1024
  printf "abacor                  %8.1f   %8.1f\n", am, ak/1024
  ok_time = am <= 1.25*fm; ok_mem = (ak-fk) <= 8*1024
  printf "time ratio %.2f (goal <= 1.25): %s\n", am/fm, ok_time ? "met" : "MISSED"
  printf "memory above floor %.1f MiB (goal <= 8): %s\n", (ak-fk)/1024, ok_mem ? "met" : "MISSED"
  exit !(ok_time && ok_mem) }'
