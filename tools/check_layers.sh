#!/usr/bin/env bash
# Checks that every include runs one way down the layers, and that only platform/qt includes Qt.
# Prints one line per include that crosses a layer and exits 1; exits 0 when there is none.
#   tools/check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Each layer, and the layers its code may include (its own always). A layer is a folder; platform's
# parts are layers of their own: "platform" is the contract, the files right in platform/; and the
# Qt back end is parted again, a layer for each of its folders.
declare -A may=(
  [platform]=""
  [platform/text]=""
  [platform/draw]="platform platform/text"
  [platform/save]="platform"
  [platform/posix]="platform platform/save"
  [platform/qt/base]="platform platform/text"
  [platform/qt/edit]="platform platform/text"
  [platform/qt/pictures]="platform platform/text platform/draw platform/qt/base"
  [platform/qt/help]="platform platform/qt/base"
  [platform/qt/dialogs]="platform platform/qt/base"
  [platform/qt/runtime]="platform platform/text platform/draw platform/posix platform/qt/base
    platform/qt/edit platform/qt/pictures platform/qt/help platform/qt/dialogs"
  [core]=""
  [forms]="core platform"
  [calendar]="core"
  [records]="core platform platform/text platform/save"
  [chart]="calendar forms core platform"
  [exports]="chart core platform"
  [shell]="exports chart records forms calendar core platform platform/save platform/posix"
  [chart_tool]="shell exports chart records forms calendar core platform platform/text
    platform/draw platform/save platform/posix"
)

# The layer of a path: its part of the Qt back end or of the platform, or its first folder.
layer_of() {
  case "$1" in
    platform/qt/*/*) cut -d/ -f1-3 <<<"$1" ;;
    platform/*/*) cut -d/ -f1-2 <<<"$1" ;;
    platform/*) echo platform ;;
    *) cut -d/ -f1 <<<"$1" ;;
  esac
}

status=0
for layer in "${!may[@]}"; do
  [ -d "$layer" ] || { echo "check_layers: no folder $layer"; exit 2; }
  allowed=" $layer $(tr '\n' ' ' <<<"${may[$layer]}") "
  # The files of this layer only: platform's contract leaves its parts' folders out.
  depth=(); [ "$layer" = platform ] && depth=(-maxdepth 1)
  while IFS=: read -r file line text; do
    target=$(layer_of "$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$text")")
    [[ "$allowed" == *" $target "* ]] && continue
    echo "$file:$line: $layer may not include $target: $text"
    status=1
  done < <(find "$layer" "${depth[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
             xargs -0 -r grep -nHE '^#include "[^/"]+/' || true)
  # Qt's headers are all <Q...> or <Qt...>: only the Qt side of the platform may name them.
  while IFS=: read -r file line text; do
    [[ "$file" == platform/qt/* ]] && continue
    echo "$file:$line: only platform/qt may include Qt: $text"
    status=1
  done < <(find "$layer" "${depth[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
             xargs -0 -r grep -nHE '^#include <Q' || true)
done
# Every folder of the platform, and of its Qt back end, is a layer above; the Qt back end's own
# folder holds none of its code, which would be in no layer.
for folder in platform/*/ platform/qt/*/; do
  folder=${folder%/}
  [ "$folder" = platform/qt ] && continue
  [ -n "${may[$folder]+set}" ] || { echo "check_layers: $folder is in no layer"; status=1; }
done
for file in platform/qt/*.h platform/qt/*.cpp; do
  [ -e "$file" ] && { echo "check_layers: $file is in no layer"; status=1; }
done
exit $status
