#!/usr/bin/env bash
# Makes Debian's source packages reachable: a deb-src twin of every deb entry
# of the system's Debian sources (same archive, suites and components).
set -euo pipefail
list=/etc/apt/sources.list.d/dazudozuv-deb-src.sources
if [[ -f $list || -f ${list%.sources}.list ]] || grep -qs '^Types:.*deb-src' /etc/apt/sources.list.d/debian.sources; then
  exit 0
fi
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
  awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
    /etc/apt/sources.list.d/debian.sources >"$list.tmp"
  mv "$list.tmp" "$list"
elif [[ -f /etc/apt/sources.list ]]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/dazudozuv-deb-src.list
fi
apt-get update -qq
