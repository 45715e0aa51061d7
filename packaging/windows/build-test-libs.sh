#!/usr/bin/env bash
# Cross-builds, once, what the core and its tests link to on Windows:
# GoogleTest (from Debian's googletest sources), and GMP with its C++ classes
# and MPFR (the exact study, and the tests' exact reference) from Debian's
# source packages. The cache folder is keyed by the
# package versions and this script, so a second run reuses it.
#
# Prints the prefix on its last line. Environment: DAZUDOZUV_CACHE (default
# /var/cache/dazudozuv), DAZUDOZUV_JOBS (default: the number of cores, at most 8).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${DAZUDOZUV_CACHE:-/var/cache/dazudozuv}
jobs=${DAZUDOZUV_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
host=x86_64-w64-mingw32

gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gmp_version=$(dpkg-query -W -f='${source:Version}' libgmp-dev)
mpfr_version=$(dpkg-query -W -f='${source:Version}' libmpfr-dev)
hash=$( { echo "$gtest_version $gmp_version $mpfr_version"; cat "$0" "$here/mingw-w64.cmake"; } |
  sha256sum | cut -c1-12)
prefix="$cache/testlibs-$hash"
if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi

start=$SECONDS
work="$cache/work-testlibs-$hash"
rm -rf "$prefix" "$work"
mkdir -p "$work"
bash "$here/deb-src.sh"

cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF >"$work/gtest.log"
cmake --build "$work/gtest" -j "$jobs" >>"$work/gtest.log"
cmake --install "$work/gtest" >>"$work/gtest.log"

# Autotools cross-builds, static only.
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
    "$src/configure" --host=$host --prefix="$prefix" --enable-static --disable-shared "$@" \
      CC=$host-gcc-posix >"$work/$package.log" 2>&1 &&
    make -j "$jobs" >>"$work/$package.log" 2>&1 &&
    make install >>"$work/$package.log" 2>&1) ||
    { tail -30 "$work/$package.log" >&2; exit 1; }
}
autotools_build gmp "$gmp_version" --enable-cxx CXX=$host-g++-posix
autotools_build mpfr4 "$mpfr_version" --with-gmp="$prefix"

touch "$prefix/.complete"
rm -rf "$work"
echo "test libraries: built in $((SECONDS - start)) s in $prefix" >&2
echo "$prefix"
