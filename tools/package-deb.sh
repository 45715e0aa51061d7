#!/usr/bin/env bash
# Builds the Debian package on Debian 12, as root: installs the build
# dependencies that debian/control names, builds the binary package (the
# tests that need no display run during the build), checks it with lintian
# and leaves it under build/deb/. The last line printed is the .deb's path.
# JOBS=N limits the build's parallel jobs (all cores by default).
#
# --arch arm64 builds the arm64 package instead, inside an emulated Debian 12
# arm64 root (debootstrap and qemu-user-static; about ten times slower than
# a native build), with the nocheck profile: the core's tests run for arm64
# in the test command's arm64 preset, under qemu, far faster.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
if [[ ${1:-} == --arch && ${2:-} != "$(dpkg --print-architecture)" ]]; then
  exec bash tools/package-deb-emulated.sh "${2:?--arch needs an architecture}"
fi

tools=(dpkg-dev debhelper lintian fakeroot)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
apt-get update -qq
if ((${#missing[@]})); then
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
apt-get build-dep -y -qq --no-install-recommends ./

# dpkg-buildpackage writes its results beside the source tree, so the tree
# is copied into build/deb/ and built there; the repository stays as it is.
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
out=build/deb
rm -rf "$out"
mkdir -p "$out/src"
tar --exclude-vcs --exclude=./build --exclude='./build-*' -cf - . | tar -xf - -C "$out/src"
(cd "$out/src" && dpkg-buildpackage -us -uc -b -j"${JOBS:-$(nproc)}")

deb="$out/dazudozuv_${version}_${arch}.deb"
lintian --fail-on error,warning --display-info "$out/dazudozuv_${version}_${arch}.changes"
rm -rf "$out/src"
echo "$(pwd)/$deb"
