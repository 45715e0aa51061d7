#!/usr/bin/env bash
# Installs, with apt-get as root, everything the program, the test command
# (tools/test.sh) and the Windows build (tools/build-windows.sh) need on
# Debian 12, from nothing (tools/check-fresh.sh tries that), and generates the
# locales the tests read separators from. Add a package to the group of the
# stage that uses it.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

packages=(
  # build
  build-essential cmake ninja-build clang libclang-rt-14-dev
  qt6-base-dev qt6-translations-l10n libgl-dev
  # the exact study: rationals, decimals, factoring of radicands
  libgmp-dev libmpfr-dev
  # fonts standing in for MS Sans Serif, Verdana, Courier New, Comic Sans MS
  fonts-liberation fonts-dejavu-core fonts-comic-neue
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev locales
  # pdflatex with amsmath, tkz-tab and French babel, for the study's LaTeX
  texlive-latex-recommended texlive-pictures texlive-lang-french
  xvfb xauth xdotool x11-utils imagemagick dbus at-spi2-core python3-pyatspi
  # a real window manager on the tests' display: frames, stacking, activation
  openbox
  # the screen-reader test: Orca listening to the program
  orca
  # validators of the desktop entry and the AppStream metainfo
  appstream desktop-file-utils

  # Windows: the MinGW-w64 cross-build, Debian's sources for the static Qt and
  # the tests' libraries, the installer, and wine64 to run it all
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev googletest
  wine64 fonts-wine nsis zip xclip procps
  # GMP's and MPFR's configure, cross-building the Windows libraries
  m4
  # the arm64 and i386 stages: the core cross-built, run under qemu for arm64
  g++-aarch64-linux-gnu g++-i686-linux-gnu qemu-user
)

# Installed for this machine's own architecture (or for all): an arm64
# libgmp-dev beside it does not count.
native=$(dpkg --print-architecture)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status} ${Architecture}\n' "$p" 2>/dev/null |
    grep -Eq "^install ok installed ($native|all)\$" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  apt-get update -qq
  apt-get install -y -qq -o DPkg::Lock::Timeout=900 --no-install-recommends "${missing[@]/%/:$native}"
fi

# Locales whose decimal separator the tests read: "," and one with no
# single Windows-1252 form.
for loc in fr_FR ps_AF; do
  if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$"; then
    localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
  fi
done
