#!/usr/bin/env bash
# Runs the content fuzz target for a bounded time, with the shipped content (content/**/*.json) and the
# content tests' fixtures as its corpus. The corpus is copied to a temporary folder, so the repository
# is never written. Exits 0 when no crash was found; a crashing input is kept in BUILD_DIR/fuzz-artifacts.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS   (BUILD_DIR configured with clang and -DFROSTING_FUZZ=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:?usage: scripts/fuzz.sh BUILD_DIR SECONDS}
seconds=${2:?usage: scripts/fuzz.sh BUILD_DIR SECONDS}

cmake --build "$build_dir" --target fuzz_content_scene >/dev/null || {
  echo "fuzz.sh: no fuzz target in $build_dir (configure it with CC=clang CXX=clang++ -DFROSTING_FUZZ=ON)" >&2
  exit 1
}
fuzzer="$build_dir/tools/fuzz/fuzz_content_scene"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"
count=0
while IFS= read -r -d '' file; do
  cp "$file" "$work/corpus/$count-$(basename "$file")"
  count=$((count + 1))
done < <(find content tests/engine/content/fixtures -name '*.json' -type f -print0 2>/dev/null)
echo "fuzz.sh: $count corpus files, $seconds s"

status=0
"$fuzzer" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 -dict=tools/fuzz/scene.dict \
  -artifact_prefix="$work/artifacts/" "$work/corpus" || status=$?
if [ "$status" -ne 0 ]; then
  mkdir -p "$build_dir/fuzz-artifacts"
  cp "$work/artifacts/"* "$build_dir/fuzz-artifacts/" 2>/dev/null || true
  echo "fuzz.sh: the fuzzer failed (status $status); inputs kept in $build_dir/fuzz-artifacts" >&2
fi
exit "$status"
