#!/usr/bin/env bash
# Builds the game and its Debian package: scripts/package.sh [BUILD_DIR] (default: build, reused if it
# is there). Prints the package's path; install it with `sudo apt install ./<that path>`.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
# The package installs under /usr whatever the tree's CMAKE_INSTALL_PREFIX: the game finds its content
# beside its own bin/ folder.
[ -f "$build_dir/CMakeCache.txt" ] || scripts/setup.sh "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target frosting frosting_clips
rm -f "$build_dir"/packages/frosting_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$PWD/$build_dir"/packages/frosting_*.deb
