#!/usr/bin/env bash
# Installs every dependency, builds, and runs the whole test suite headless:
# the debug build with every test, then everything again under AddressSanitizer
# and UndefinedBehaviorSanitizer (the end-to-end tests included) with a
# bounded fuzzing run; the core for arm64 and i386; the Windows stage.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# arm64 (the software extended type, under qemu-aarch64) and i386 (32-bit,
# without __int128): the core and its tests, with GoogleTest, GMP and MPFR
# cross-built once into a cache.
for stage in arm64:aarch64-linux-gnu i386:i686-linux-gnu; do
  preset=${stage%%:*}
  bash packaging/linux/build-test-libs.sh "${stage#*:}" >/dev/null
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

# Windows: the core cross-built with MinGW-w64 and its tests under wine64;
# the program, its installer and their end-to-end test only when the static
# Qt for Windows is already cached on this machine (it says when it skips).
bash tools/build-windows.sh --ci
