#!/usr/bin/env bash
# Checks that every include runs one way down the layers, and that only platform/qt includes Qt.
# Prints one line per include that crosses a layer and exits 1; exits 0 when there is none.
#   tools/check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Each folder, and the folders its code may include (its own always).
declare -A may=(
  [platform]=""
  [core]=""
  [forms]="core platform"
  [calendar]="core"
  [records]="core platform"
  [chart]="calendar forms core platform"
  [exports]="chart calendar forms core platform"
  [shell]="exports chart records forms calendar core platform"
  [chart_tool]="shell exports chart records forms calendar core platform"
)

status=0
for folder in "${!may[@]}"; do
  [ -d "$folder" ] || { echo "check_layers: no folder $folder"; exit 2; }
  allowed=" $folder ${may[$folder]} "
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$text")
    [[ "$allowed" == *" $target "* ]] && continue
    echo "$file:$line: $folder may not include $target: $text"
    status=1
  done < <(grep -rnE '^#include "[^/"]+/' --include='*.h' --include='*.cpp' "$folder" || true)
  # Qt's headers are all <Q...> or <Qt...>: only the Qt side of the platform may name them.
  while IFS=: read -r file line text; do
    [[ "$file" == platform/qt/* ]] && continue
    echo "$file:$line: only platform/qt may include Qt: $text"
    status=1
  done < <(grep -rnE '^#include <Q' --include='*.h' --include='*.cpp' "$folder" || true)
done
exit $status
