#!/usr/bin/env bash
# Installs every dependency, builds, and runs the whole test suite headless:
# the debug build with every test, the web page in a browser, then everything
# again under AddressSanitizer and UndefinedBehaviorSanitizer (the end-to-end
# tests included) with a bounded fuzzing run; the core for arm64 and i386; the
# Windows stage.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

# The web page: the core compiled to WebAssembly, its module under Node and
# the page in headless Chromium, both against the desktop core of the build
# above (its reference tool).
bash tools/build-web.sh
DAZUDOZUV_CORE=build/web/wasm/web/dazudozuv_core.js \
DAZUDOZUV_REFERENCE=build/default/web/dazudozuv-web-reference \
  timeout 300 node --test tests/web/core.test.js
timeout 600 /usr/bin/python3 tests/web/test_page.py --page build/web/dazudozuv.html \
  --reference build/default/web/dazudozuv-web-reference

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# arm64 (the software extended type, under qemu-aarch64) and i386 (32-bit,
# without __int128): the core, the exact study and their tests, with
# GoogleTest, GMP and MPFR cross-built once into a cache.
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
