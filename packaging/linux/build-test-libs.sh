#!/usr/bin/env bash
# Cross-builds, once, what the core's tests link to on another Linux
# architecture: GoogleTest (from Debian's googletest sources), and GMP and MPFR
# (the tests' exact reference) from Debian's source packages, all static.
#
#   bash packaging/linux/build-test-libs.sh aarch64-linux-gnu|i686-linux-gnu
#
# Installs into $DAZUDOZUV_CACHE/testlibs-TRIPLE (default /var/cache/dazudozuv),
# where the toolchain file of that triple looks; a stamp keyed by the package
# versions and this script makes a second run return at once. Prints the
# prefix on its last line. DAZUDOZUV_JOBS: parallel jobs (default: cores, at most 8).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
host=${1:?usage: build-test-libs.sh aarch64-linux-gnu|i686-linux-gnu}
[[ -f $here/$host.cmake ]] || { echo "no toolchain file for $host" >&2; exit 2; }
cache=${DAZUDOZUV_CACHE:-/var/cache/dazudozuv}
jobs=${DAZUDOZUV_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gmp_version=$(dpkg-query -W -f='${source:Version}' libgmp-dev)
mpfr_version=$(dpkg-query -W -f='${source:Version}' libmpfr-dev)
hash=$( { echo "$gtest_version $gmp_version $mpfr_version"; cat "$0" "$here/$host.cmake"; } |
  sha256sum | cut -c1-12)
prefix="$cache/testlibs-$host"
if [[ $(cat "$prefix/.complete" 2>/dev/null) == "$hash" ]]; then
  echo "$prefix"
  exit 0
fi

start=$SECONDS
work="$cache/work-testlibs-$host"
rm -rf "$prefix" "$work"
mkdir -p "$work"
bash "$here/../windows/deb-src.sh"

cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$here/$host.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" >"$work/gtest.log"
cmake --build "$work/gtest" -j "$jobs" >>"$work/gtest.log"
cmake --install "$work/gtest" >>"$work/gtest.log"

autotools_build() {  # package version [configure options...]
  local package=$1 version=$2
  shift 2
  (cd "$work" && apt-get source -qq "$package=$version" >/dev/null 2>&1)
  local src
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "${package}-*")
  # Debian's repacked GMP has no doc/; configure still lists its Makefile.
  if [[ ! -f $src/doc/Makefile.in ]]; then
    mkdir -p "$src/doc"
    echo 'all install install-data install-exec uninstall check clean distclean:' >"$src/doc/Makefile.in"
  fi
  mkdir -p "$work/$package-build"
  (cd "$work/$package-build" &&
    "$src/configure" --host="$host" --prefix="$prefix" --enable-static --disable-shared "$@" \
      CC="$host-gcc" >"$work/$package.log" 2>&1 &&
    make -j "$jobs" >>"$work/$package.log" 2>&1 &&
    make install >>"$work/$package.log" 2>&1) ||
    { tail -30 "$work/$package.log" >&2; exit 1; }
}
autotools_build gmp "$gmp_version"
autotools_build mpfr4 "$mpfr_version" --with-gmp="$prefix"

echo "$hash" >"$prefix/.complete"
rm -rf "$work"
echo "test libraries for $host: built in $((SECONDS - start)) s in $prefix" >&2
echo "$prefix"
