#!/usr/bin/env bash
# Cross-builds, once, what the core, the study and their tests link to on
# Windows: GoogleTest (from Debian's googletest sources), and GMP with its C++
# classes and MPFR (the exact study, and the tests' exact reference), static,
# from Debian's source packages. The cache entry is keyed by the package
# versions and this script, so a second run reuses it (cache.sh says how
# entries are built and locked).
#
# Prints the prefix on its last line. Environment: DAZUDOZUV_CACHE (default
# /var/cache/dazudozuv), DAZUDOZUV_JOBS (default: the number of cores, at most 8).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=packaging/windows/cache.sh
source "$here/cache.sh"
jobs=${DAZUDOZUV_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
host=x86_64-w64-mingw32

# This machine's own packages: an arm64 libgmp-dev beside them changes nothing.
native=$(dpkg --print-architecture)
version_of() {  # PACKAGE FIELD
  dpkg-query -W -f="\${$2}" "$1:$native" 2>/dev/null || dpkg-query -W -f="\${$2}" "$1:all" 2>/dev/null || {
    echo "FAILED: $1 is not installed for $native (bash tools/install-deps.sh installs it)" >&2
    exit 1
  }
}
gtest_version=$(version_of googletest Version)
gmp_version=$(version_of libgmp-dev source:Version)
mpfr_version=$(version_of libmpfr-dev source:Version)
hash=$( { echo "$gtest_version $gmp_version $mpfr_version"; cat "$0" "$here/mingw-w64.cmake"; } |
  sha256sum | cut -c1-12)
name=testlibs-$hash
prefix=$cache/$name
if cache_ready "$name" || ! cache_begin "$name"; then
  echo "$prefix"
  exit 0
fi

start=$SECONDS
echo "test libraries: building in $work" >&2
bash "$here/deb-src.sh"

log=$work/gtest.log
cache_step "$log" "configuring GoogleTest" \
  cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF
cache_step "$log" "building GoogleTest" cmake --build "$work/gtest" -j "$jobs"
cache_step "$log" "installing GoogleTest" env DESTDIR="$stage" cmake --install "$work/gtest"

# Autotools cross-builds, static only.
autotools_build() {  # package version [configure options...]
  local package=$1 version=$2 log=$work/$1.log src
  shift 2
  cache_step "$log" "downloading the source package $package=$version" \
    env -C "$work" apt-get source "$package=$version"
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "${package}-*")
  # Debian's repacked GMP has no doc/; configure still lists its Makefile.
  if [[ ! -f $src/doc/Makefile.in ]]; then
    mkdir -p "$src/doc"
    echo 'all install install-data install-exec uninstall check clean distclean:' >"$src/doc/Makefile.in"
  fi
  mkdir -p "$work/$package-build"
  cache_step "$log" "configuring $package" env -C "$work/$package-build" \
    "$src/configure" --host=$host --prefix="$prefix" --enable-static --disable-shared "$@" \
    CC=$host-gcc-posix
  cache_step "$log" "building $package" make -C "$work/$package-build" -j "$jobs"
  cache_step "$log" "installing $package" make -C "$work/$package-build" install DESTDIR="$stage"
}
autotools_build gmp "$gmp_version" --enable-cxx CXX=$host-g++-posix
autotools_build mpfr4 "$mpfr_version" \
  --with-gmp-include="$stage$prefix/include" --with-gmp-lib="$stage$prefix/lib"

cache_commit "$name"
echo "test libraries: built in $((SECONDS - start)) s in $prefix" >&2
echo "$prefix"
