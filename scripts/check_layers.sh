#!/usr/bin/env bash
# Fails on an include that breaks the layering (docs/ARCHITECTURE.md):
# - engine/ includes nothing of game/;
# - a game folder includes only its own and lower layers (the order is FROSTING_GAME_LAYERS in
#   game/CMakeLists.txt; folders of one layer use neither);
# - an engine service's internal/ headers are included only by that service and its tests.
# Usage: check_layers.sh [ROOT]   (ROOT defaults to the repository holding this script)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

layers=$(sed -n 's/^set(FROSTING_GAME_LAYERS \(.*\))$/\1/p' game/CMakeLists.txt)
[ -n "$layers" ] || { echo "game/CMakeLists.txt: no FROSTING_GAME_LAYERS list"; exit 1; }
declare -A rank
r=0
# Words of one quoted group share a rank.
eval "set -- $layers"
for layer in "$@"; do
  for folder in $layer; do rank[$folder]=$r; done
  r=$((r + 1))
done

fail=0
report() { echo "$1"; fail=1; }

# file:line:#include "path"
includes() { grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*"' "$@" 2>/dev/null || true; }

while IFS=: read -r file line text; do
  [[ $text =~ \"game/ ]] && report "$file:$line: the engine includes game code: $text"
done < <(includes engine)

while IFS=: read -r file line text; do
  from=$(echo "$file" | cut -d/ -f2)
  [[ $text =~ \"game/([^/\"]+)/ ]] || continue
  to=${BASH_REMATCH[1]}
  [ "$to" = "$from" ] && continue
  [ -n "${rank[$from]+x}" ] || { report "$file:$line: folder game/$from has no layer in FROSTING_GAME_LAYERS"; continue; }
  [ -n "${rank[$to]+x}" ] || { report "$file:$line: game/$to has no layer in FROSTING_GAME_LAYERS"; continue; }
  ((rank[$to] < rank[$from])) || report "$file:$line: game/$from includes game/$to, which is not a lower layer"
done < <(includes game/*/)

while IFS=: read -r file line text; do
  [[ $text =~ \"engine/([^/\"]+)/internal/ ]] || continue
  service=${BASH_REMATCH[1]}
  case "$file" in
    engine/"$service"/* | tests/engine/"$service"/*) ;;
    *) report "$file:$line: includes an internal header of engine/$service: $text" ;;
  esac
done < <(includes engine game tests bench tools)

exit $fail
