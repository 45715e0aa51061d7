#!/usr/bin/env bash
# Checks a built package the way a user gets it: a fresh Debian 12 root
# (debootstrap, minbase) gets the .deb with only what apt pulls in, then the
# installed program answers --version without a display, opens its window
# on a private Xvfb display, solves 2x² - 3x - 1 = 0 typed with the
# keyboard, and exits with 0 when the window is closed. Run as root.
#
# Usage: check-deb.sh DEB [ROOT] [--no-install-recommends]
#   ROOT defaults to /var/tmp/dazudozuv-deb-check (made anew each time).
#   The screenshot is left at ROOT.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
root=${2:-/var/tmp/dazudozuv-deb-check}
apt_options=${3:-}
export DEBIAN_FRONTEND=noninteractive

for tool in debootstrap Xvfb xdotool xprop import; do
  if ! command -v "$tool" >/dev/null; then
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends debootstrap xvfb xdotool x11-utils imagemagick
    break
  fi
done

mounted=()
xvfb=
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || true; done
}
trap cleanup EXIT

rm -rf "$root"
# The root takes its packages from the same archive as this machine's apt.
sources=$(apt-get indextargets --format '$(REPO_URI) $(CODENAME)' 'Created-By: Packages' | sort -u)
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || { echo "check-deb.sh: no bookworm archive in this machine's apt sources" >&2; exit 1; }
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log"
awk '{ print "deb " $1 " " $2 " main" }' <<<"$sources" >"$root/etc/apt/sources.list"
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /dev/pts "$root/dev/pts" && mounted+=("$root/dev/pts")
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")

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

for _ in $(seq 100); do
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
sleep 1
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
