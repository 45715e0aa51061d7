#!/usr/bin/env bash
# Checks a built package the way a user gets it: a fresh Debian 12 root
# (debootstrap, minbase) gets the .deb with only what apt pulls in, then the
# installed program answers --version without a display, opens its window
# on a private Xvfb display, solves 2x² - 3x - 1 = 0 typed with the
# keyboard, and exits with 0 when the window is closed. Run as root.
#
# Usage: check-deb.sh [--arch ARCH] DEB [ROOT] [--no-install-recommends]
#   ROOT defaults to /var/tmp/dazudozuv-deb-check (made anew each time).
#   The screenshot is left at ROOT.png. --arch arm64 checks an arm64
#   package in an emulated arm64 root (qemu-user-static).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/fresh-root.sh
source "$here/fresh-root.sh"
arch=$(dpkg --print-architecture)
if [[ ${1:-} == --arch ]]; then
  arch=${2:?--arch needs an architecture}
  shift 2
fi
deb=$(realpath "$1")
root=$(realpath -m "${2:-/var/tmp/dazudozuv-deb-check}")
apt_options=${3:-}
export DEBIAN_FRONTEND=noninteractive

for tool in debootstrap Xvfb xdotool xprop import; do
  if ! command -v "$tool" >/dev/null; then
    apt-get update -qq
    apt-get install -y -qq -o DPkg::Lock::Timeout=900 --no-install-recommends \
      debootstrap xvfb xdotool x11-utils imagemagick
    break
  fi
done

xvfb=
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  # The root stays for a look, unmounted; the next run makes it anew.
  fresh_root_remove "$root" --keep
}
trap cleanup EXIT

fresh_root_remove "$root"
fresh_root_create "$root" "$arch"
fresh_root_mount "$root" -t proc proc /proc
fresh_root_mount "$root" --bind /dev/pts /dev/pts
mkdir -p -m 1777 /tmp/.X11-unix
fresh_root_mount "$root" --bind /tmp/.X11-unix /tmp/.X11-unix

cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -qq
# shellcheck disable=SC2086 # the option is one word or none
chroot "$root" apt-get install -y -qq $apt_options "/tmp/$(basename "$deb")" >"$root.apt.log"
echo "installed: $(grep -c '^Setting up' "$root.apt.log") packages set up"

in_root() { chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_root dazudozuv --version | head -n 1
in_root dazudozuv --help >/dev/null

# A private display; the root shares the host's X socket directory.
: >"$root.display"
Xvfb -displayfd 4 -screen 0 1280x800x24 -nolisten tcp -noreset 4>"$root.display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$root.display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$root.display")"
in_root DISPLAY="$DISPLAY" dazudozuv >"$root.program.log" 2>&1 &
program=$!

# Up to a minute: an emulated root starts the program ten times slower.
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^Dazudozuv Second Degr' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared"; cat "$root.program.log"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool type --delay 30 -- 2; xdotool key Tab
xdotool type --delay 30 -- -3; xdotool key Tab
xdotool type --delay 30 -- -1; xdotool key Return
if [[ $arch == "$(dpkg --print-architecture)" ]]; then sleep 1; else sleep 5; fi
import -window root "$root.png"
echo "window class: $(xprop -id "$window" WM_CLASS 2>/dev/null | cut -d= -f2 || echo '?')"

/usr/bin/python3 -c "import sys; sys.path.insert(0, '$here/../tests/e2e'); import desktop; \
desktop.send_delete_window('$DISPLAY', $window)"
status=0
wait "$program" || status=$?
program=
echo "exit code after closing the window: $status"
echo "screenshot: $root.png"
[ "$status" -eq 0 ]
