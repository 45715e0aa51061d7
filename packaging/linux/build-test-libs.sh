#!/usr/bin/env bash
# Cross-builds, once, what the core and its tests link to on another Linux
# architecture: GoogleTest (from Debian's googletest sources), and GMP with
# its C++ classes and MPFR (the exact study, and the tests' exact reference)
# from Debian's source packages, all static.
#
#   bash packaging/linux/build-test-libs.sh aarch64-linux-gnu|i686-linux-gnu
#
# Each version (keyed by the package versions and these scripts) is an entry
# of the shared cache, $DAZUDOZUV_CACHE/testlibs-TRIPLE-HASH (default
# /var/cache/dazudozuv), built and locked as packaging/windows/cache.sh says;
# the link testlibs-TRIPLE-current, where the toolchain file of that triple
# looks, names the last one made ready. A second run returns at once. Prints
# the link on its last line. DAZUDOZUV_JOBS: parallel jobs (default: cores,
# at most 8).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
host=${1:?usage: build-test-libs.sh aarch64-linux-gnu|i686-linux-gnu}
[[ -f $here/$host.cmake ]] || { echo "no toolchain file for $host" >&2; exit 2; }
# shellcheck source=packaging/windows/cache.sh
source "$here/../windows/cache.sh"
jobs=${DAZUDOZUV_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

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
hash=$( { echo "$gtest_version $gmp_version $mpfr_version"; cat "$0" "$here/$host.cmake" "$here/cross-linux.cmake"; } |
  sha256sum | cut -c1-12)
name=testlibs-$host-$hash
prefix=$cache/$name
link=$cache/testlibs-$host-current
point_link() {
  ln -sfn "$name" "$link.$$"
  mv -T "$link.$$" "$link"
  echo "$link"
}
if cache_ready "$name" || ! cache_begin "$name"; then
  point_link
  exit 0
fi

start=$SECONDS
echo "test libraries for $host: building in $work" >&2
bash "$here/../windows/deb-src.sh"

log=$work/gtest.log
cache_step "$log" "configuring GoogleTest" \
  cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$here/$host.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix"
cache_step "$log" "building GoogleTest" cmake --build "$work/gtest" -j "$jobs"
cache_step "$log" "installing GoogleTest" env DESTDIR="$stage" cmake --install "$work/gtest"

# Autotools cross-builds, static and position-independent (the tests are PIE).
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
    "$src/configure" --host="$host" --prefix="$prefix" --enable-static --disable-shared --with-pic "$@" \
    CC="$host-gcc"
  cache_step "$log" "building $package" make -C "$work/$package-build" -j "$jobs"
  cache_step "$log" "installing $package" make -C "$work/$package-build" install DESTDIR="$stage"
}
autotools_build gmp "$gmp_version" --enable-cxx CXX="$host-g++"
autotools_build mpfr4 "$mpfr_version" \
  --with-gmp-include="$stage$prefix/include" --with-gmp-lib="$stage$prefix/lib"

cache_commit "$name"
echo "test libraries for $host: built in $((SECONDS - start)) s in $prefix" >&2
point_link
