#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails on each kind of planted include.
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant() { # copy of the tree with one line added to one file; the check must fail and name the file
  rm -rf "$work/tree" && mkdir -p "$work/tree"
  cp -r "$src/engine" "$src/game" "$src/tests" "$work/tree/"
  echo "$2" >>"$work/tree/$1"
  if out=$("$src/scripts/check_layers.sh" "$work/tree"); then
    echo "not caught: $2 in $1"; exit 1
  fi
  grep -q "$1" <<<"$out" || { echo "the report does not name $1: $out"; exit 1; }
}

"$src/scripts/check_layers.sh" "$src"
plant game/base/Settings.cpp '#include "game/play/Player_Control.h"'     # upward
plant game/paint/Paint_Types.cpp '#include "game/steps/Step_Types.h"'    # sideways within a layer
plant engine/core/Node.cpp '#include "game/base/Tazu.h"'                 # engine to game
plant game/play/Plate_Control.cpp '#include "engine/render/internal/Gl_Cache.h"' # internal header
echo "layer check: clean tree passes, 4 planted includes caught"
