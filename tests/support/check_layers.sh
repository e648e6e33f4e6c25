#!/usr/bin/env bash
# Each folder of the program includes only itself and the folders below it:
# voice <- engine <- mainwin <- expr <- app. Prints every include that runs upward.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
declare -A allowed=(
  [voice]="voice"
  [engine]="voice engine"
  [mainwin]="voice engine mainwin"
  [expr]="voice engine mainwin expr"
  [app]="voice engine mainwin expr app"
)
status=0
for folder in voice engine mainwin expr app; do
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$hit")
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "upward include: $hit"; status=1 ;;
    esac
  done < <(grep -rnE '^#include "[^/"]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done
# The engine, the voice rule and the evaluator are pure C++: no Qt in them.
if grep -rnE '^#include <Q' engine expr/eval voice/voice_switch.* ; then
  echo "Qt included in a pure C++ part"
  status=1
fi
exit $status
