#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR (default: build, reused), unpacks it into a temporary root and
# starts the unpacked game from outside the source tree with a fresh data folder and no --content: the
# bot must complete the first level. Exit 0 when it does.
set -euo pipefail
cd "$(dirname "$0")/.."
package=$(scripts/package.sh "${1:-build}" | tail -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root/pkg"
cd "$root"
mkdir content # an empty folder where a source tree has its content: the installed one must win
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/pkg/usr/bin/frosting" --headless --autoplay \
  --fixed-dt 0.033333 --seed 7 --seconds 30 --data-dir "$root/data" >"$root/run.out" 2>&1 || {
  cat "$root/run.out"
  exit 1
}
if ! grep -q "Autoplay: level Level_01 completed" "$root/data/frosting.log"; then
  echo "check_package: the installed game did not complete Level_01" >&2
  tail -n 20 "$root/data/frosting.log" >&2
  exit 1
fi
echo "check_package: $package starts from its install root and completes Level_01"
