#!/usr/bin/env bash
# Cross-builds a static Qt (Core, Gui, Widgets, the windows platform plugin,
# the windowsvista style) for 64-bit Windows from Debian's qt6-base source
# package, once, into a cache outside the work tree. The cache entry is keyed
# by the Qt package version and a hash of the build options and the compiler,
# so a second run reuses it and a changed option builds a new one (cache.sh
# says how entries are built and locked).
#
# Prints the prefix on its last line. With --check it builds nothing and exits
# 1 when the cached Qt is not there yet.
#
# Environment: DAZUDOZUV_CACHE (default /var/cache/dazudozuv), DAZUDOZUV_JOBS
# (default: the number of cores, at most 8).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=packaging/windows/cache.sh
source "$here/cache.sh"
toolchain="$here/mingw-w64.cmake"
jobs=${DAZUDOZUV_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

# The same Qt as the Linux build: its host tools (moc, rcc, uic) are used.
# This machine's own package: another architecture's beside it changes nothing.
if ! version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)") || [[ -z $version ]]; then
  echo "FAILED: qt6-base-dev is not installed (bash tools/install-deps.sh installs it)" >&2
  exit 1
fi

options=(
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_BUILD_TYPE=Release
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DFEATURE_static_runtime=ON
  -DFEATURE_optimize_size=ON
  "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
  "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  # Only what a Widgets program needs.
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no
  # Debian's repacked source has no src/3rdparty/wintab.
  -DFEATURE_tabletevent=OFF
  # Debian's patches would build it otherwise.
  -DFEATURE_androiddeployqt=OFF
  -DFEATURE_pkg_config=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
  # Windows has none of these: Qt's bundled copies.
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF
)

# The key: the options and the compiler that builds them.
hash=$( { printf '%s\n' "${options[@]}"; x86_64-w64-mingw32-g++-posix --version | head -1; } |
  sha256sum | cut -c1-12)
name=qt-$version-$hash
prefix=$cache/$name
if cache_ready "$name"; then
  echo "$prefix"
  exit 0
fi
if [[ ${1:-} == --check ]]; then
  echo "no cached Qt at $prefix" >&2
  exit 1
fi
if ! cache_begin "$name"; then
  echo "$prefix"
  exit 0
fi

echo "static Qt $version: building in $work" >&2
bash "$here/deb-src.sh"
cache_step "$work/source.log" "downloading the source package qt6-base=$version" \
  env -C "$work" apt-get source "qt6-base=$version"
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')

start=$SECONDS
cache_step "$work/configure.log" "configuring Qt" \
  cmake -S "$src" -B "$work/build" -G Ninja --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${options[@]}"
echo "static Qt $version: configured in $((SECONDS - start)) s, building with $jobs jobs" >&2
cache_step "$work/build.log" "building Qt" cmake --build "$work/build" -j "$jobs"
cache_step "$work/install.log" "installing Qt" env DESTDIR="$stage" cmake --install "$work/build"
cache_commit "$name"
echo "static Qt $version: built in $((SECONDS - start)) s, $(du -sh "$prefix" | cut -f1) in $prefix" >&2
echo "$prefix"
