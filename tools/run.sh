#!/usr/bin/env bash
# Installs every dependency, builds the program optimised and starts it on
# the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target dazudozuv
exec ./build/release/app/dazudozuv
