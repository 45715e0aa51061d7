#!/usr/bin/env bash
# Installs what it needs and builds the web page: the solving core and the
# curve's arithmetic compiled to WebAssembly with Debian's Emscripten, then
# one self-contained file, build/web/dazudozuv.html (its service worker,
# dazudozuv-sw.js, beside it).
#
# Emscripten builds its C and C++ libraries the first time it needs them;
# they are kept in $DAZUDOZUV_EM_CACHE, by default ~/.cache/dazudozuv/emscripten,
# so only the first build pays for them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

out=build/web
cache_home=${XDG_CACHE_HOME:-${HOME:+$HOME/.cache}}
export EM_CACHE=${DAZUDOZUV_EM_CACHE:-${cache_home:-$PWD/build}/dazudozuv/emscripten}
mkdir -p "$EM_CACHE"
# Debian's emcc looks for its cache beside itself unless told; a frozen one
# there is read-only and has no library built for WebAssembly exceptions.
export EM_FROZEN_CACHE=
# Emscripten's optimiser is a Node program that needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc)
((jobs <= 6)) || jobs=6
export EMCC_CORES=$jobs

# The failures of the core are C++ exceptions: WebAssembly's own.
flags="-fwasm-exceptions"
emcmake cmake -S . -B "$out/wasm" -G Ninja \
  -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DDAZUDOZUV_GUI=OFF -DBUILD_TESTING=OFF -DDAZUDOZUV_WEB=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$out/wasm" -j "$jobs"
python3 web/bundle.py --core "$out/wasm/web/dazudozuv_core.js" --out "$out/dazudozuv.html"
echo "$out/dazudozuv.html: $(stat -c %s "$out/dazudozuv.html") bytes"
