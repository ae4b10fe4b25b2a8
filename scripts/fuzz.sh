#!/usr/bin/env bash
# Runs the two fuzz targets side by side, each for half the given time: the content loader on scene files
# (fuzz_content_scene, corpus: the shipped content and the content tests' fixtures) and the whole game on
# level files (fuzz_level, corpus: the shipped levels and the game tests' levels), where a level that
# neither plays nor returns home is a failure too. Corpora are copied to a temporary folder, so the
# repository is never written. Exits 0 when nothing failed; failing inputs are kept in
# BUILD_DIR/fuzz-artifacts.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS   (BUILD_DIR configured with clang and -DFROSTING_FUZZ=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:?usage: scripts/fuzz.sh BUILD_DIR SECONDS}
seconds=${2:?usage: scripts/fuzz.sh BUILD_DIR SECONDS}
half=$(((seconds + 1) / 2))

cmake --build "$build_dir" --target fuzz_content_scene fuzz_level >/dev/null || {
  echo "fuzz.sh: no fuzz targets in $build_dir (configure it with CC=clang CXX=clang++ -DFROSTING_FUZZ=ON)" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# fuzz TARGET FOLDER... : one target over the .json files found in the folders.
fuzz() {
  local target=$1
  shift
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  local count=0 file
  while IFS= read -r -d '' file; do
    cp "$file" "$work/$target/corpus/$count-$(basename "$file")"
    count=$((count + 1))
  done < <(find "$@" -name '*.json' -type f -print0 2>/dev/null)
  echo "fuzz.sh: $target: $count corpus files, $half s"
  local result=0
  "$build_dir/tools/fuzz/$target" -max_total_time="$half" -timeout=20 -print_final_stats=1 \
    -dict=tools/fuzz/scene.dict -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" || result=$?
  if [ "$result" -ne 0 ]; then
    mkdir -p "$build_dir/fuzz-artifacts"
    cp "$work/$target/artifacts/"* "$build_dir/fuzz-artifacts/" 2>/dev/null || true
    echo "fuzz.sh: $target failed (status $result); inputs kept in $build_dir/fuzz-artifacts" >&2
  fi
  return "$result"
}

# Side by side (a core each where there are two), each into its own log, printed when both are done.
fuzz fuzz_content_scene content tests/engine/content/fixtures >"$work/fuzz_content_scene.log" 2>&1 &
first=$!
fuzz fuzz_level content/scenes/Level_*.json tests/game/content/scenes >"$work/fuzz_level.log" 2>&1 &
second=$!
wait "$first" || status=$?
wait "$second" || status=$?
cat "$work/fuzz_content_scene.log" "$work/fuzz_level.log"
exit "$status"
