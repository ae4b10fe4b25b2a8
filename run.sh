#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game; arguments go on to frosting.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DCMAKE_BUILD_TYPE=Release
exec build/game/frosting --content content "$@"
