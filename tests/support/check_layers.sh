#!/usr/bin/env bash
# Each folder of the program includes only itself and the folders below it:
# voice <- engine <- mainwin <- expr <- app. Inside a folder, each room includes only itself and
# the rooms listed before it; the folder's own files come after all its rooms.
# Prints every include that runs upward, and every test room without a room of the program.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
folders=(voice engine mainwin expr app)
declare -A rooms=(
  [engine]="decimal text"
  [mainwin]="art fonts platform geometry widgets layout clipboard tape window"
  [expr]="eval window"
  [app]="platform"
)
# The position of a folder, or of a room inside its folder (the folder's own files last).
position() {
  local list=$1 name=$2 i=0
  for entry in $list; do
    [ "$entry" = "$name" ] && { echo $i; return; }
    i=$((i + 1))
  done
  echo $i
}
status=0
for folder in "${folders[@]}"; do
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$hit")
    target_folder=${target%%/*}
    if [ "$(position "${folders[*]}" "$target_folder")" -gt "$(position "${folders[*]}" "$folder")" ]; then
      echo "upward include: $hit"; status=1; continue
    fi
    [ "$target_folder" = "$folder" ] || continue
    own_room=$(cut -d/ -f2 <<<"$file"); [ -d "$folder/$own_room" ] || own_room=""
    target_room=$(cut -d/ -f2 <<<"$target"); [ -d "$folder/$target_room" ] || target_room=""
    if [ "$(position "${rooms[$folder]:-}" "$target_room")" -gt "$(position "${rooms[$folder]:-}" "$own_room")" ]; then
      echo "upward include between rooms: $hit"; status=1
    fi
  done < <(grep -rnE '^#include "[^/"]+/' "$folder" --include='*.h' --include='*.cpp' || true)
  # A folder of its own sources holds at most 30 files; past that it gets rooms.
  while IFS= read -r dir; do
    count=$(find "$dir" -maxdepth 1 -type f | wc -l)
    if [ "$count" -gt 30 ]; then echo "$dir holds $count files: give it rooms"; status=1; fi
  done < <(find "$folder" -type d ! -path '*/prompts')
done
# Tests are kept by what they cover: each folder under tests/ (support aside) names a folder of
# the program, and each room in it names a part of that folder, which is either a room of its own
# (tests/mainwin/tape: mainwin/tape/) or, where the folder keeps that part in its own files, those
# files' stem (tests/engine/tape: engine/tape.cpp; tests/engine/keys: engine/keys_*.cpp).
for test_dir in tests/*/; do
  folder=$(basename "$test_dir")
  [ "$folder" = support ] && continue
  if [ ! -d "$folder" ]; then
    echo "test folder without a folder of the program: tests/$folder"; status=1; continue
  fi
  for room_dir in "$test_dir"*/; do
    [ -d "$room_dir" ] || continue
    room=$(basename "$room_dir")
    [ "$room" = __pycache__ ] && continue
    [ -d "$folder/$room" ] && continue
    if compgen -G "$folder/$room.*" >/dev/null || compgen -G "$folder/${room}_*" >/dev/null; then
      continue
    fi
    echo "test room without a source room: tests/$folder/$room (no $folder/$room/, $folder/$room.* or $folder/${room}_*)"
    status=1
  done
done
# The engine, the voice rule and the evaluator are pure C++: no Qt in them.
if grep -rnE '^#include <Q' engine expr/eval voice/voice_switch.* ; then
  echo "Qt included in a pure C++ part"
  status=1
fi
exit $status
