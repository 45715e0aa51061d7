#!/usr/bin/env bash
# Builds the Debian package for another architecture (arm64) inside an
# emulated Debian 12 root of that architecture, as root; tools/package-deb.sh
# --arch ARCH runs it. The root is made anew under /var/tmp and left,
# unmounted, for a look. The .deb goes to build/deb/, its path on the last
# line. JOBS=N limits the build's parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
arch=$1
export DEBIAN_FRONTEND=noninteractive
# shellcheck source=tools/fresh-root.sh
source tools/fresh-root.sh
for p in debootstrap qemu-user-static lintian dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    apt-get install -y -qq -o DPkg::Lock::Timeout=900 --no-install-recommends "$p"
done

root=/var/tmp/dazudozuv-build-$arch
trap 'fresh_root_remove "$root" --keep' EXIT
start=$SECONDS
fresh_root_remove "$root"
fresh_root_create "$root" "$arch"
fresh_root_bind_system "$root"
echo "emulated $arch root made in $((SECONDS - start)) s"

mkdir -p "$root/build/src"
tar --exclude-vcs --exclude=./build --exclude='./build-*' -cf - . | tar -xf - -C "$root/build/src"
in_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck "$@"
}
start=$SECONDS
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends dpkg-dev debhelper fakeroot >/dev/null
(cd "$root/build/src" && in_root sh -c "cd /build/src && apt-get build-dep -y -qq --no-install-recommends -Pnocheck ./" >/dev/null)
echo "build dependencies installed in $((SECONDS - start)) s"
start=$SECONDS
in_root sh -c "cd /build/src && dpkg-buildpackage -us -uc -b -j${JOBS:-$(nproc)}" >"$root.build.log" 2>&1 ||
  { tail -n 40 "$root.build.log"; exit 1; }
echo "package built in $((SECONDS - start)) s (log: $root.build.log)"

version=$(dpkg-parsechangelog -S Version)
out=build/deb
mkdir -p "$out"
cp "$root/build/dazudozuv_${version}_${arch}.deb" "$root/build/dazudozuv_${version}_${arch}.changes" \
  "$root"/build/dazudozuv*_"${version}_${arch}".buildinfo "$out/"
cp "$root/build/dazudozuv-dbgsym_${version}_${arch}".*deb "$out/" 2>/dev/null || true
lintian --fail-on error,warning --display-info "$out/dazudozuv_${version}_${arch}.changes"
echo "$here/$out/dazudozuv_${version}_${arch}.deb"
