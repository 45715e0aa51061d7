#!/usr/bin/env bash
# Makes Debian's source packages reachable for apt-get source: a deb-src
# entry for every deb entry of Debian's sources (/etc/apt/sources.list,
# /etc/apt/sources.list.d/debian.sources), same archive, suites, components
# and key, in a deb822 file of its own that holds deb-src entries only.
# Does nothing when apt has them already.
set -euo pipefail
cache=${DAZUDOZUV_CACHE:-/var/cache/dazudozuv}
list=/etc/apt/sources.list.d/dazudozuv-deb-src.sources
deb822=/etc/apt/sources.list.d/debian.sources
oneline=/etc/apt/sources.list

# Two builds at once would run apt-get update together.
mkdir -p "$cache"
exec 8>"$cache/deb-src.lock"
flock 8

# An earlier form of this file.
rm -f "${list%.sources}.list"
if apt-get indextargets --format '$(SOURCESENTRY)' 'Created-By: Sources' | grep -qv "^$list:"; then
  rm -f "$list"
  exit 0
fi

entries=$(
  if [[ -f $deb822 ]]; then
    # Each stanza whose Types has deb, with Types: deb-src instead.
    awk 'function flush() { if (deb) printf "%s\n", stanza; stanza = ""; deb = 0 }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      tolower($1) == "types:" {
        for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1
        stanza = stanza "Types: deb-src\n"
        next
      }
      { stanza = stanza $0 "\n" }
      END { flush() }' "$deb822"
  fi
  if [[ -f $oneline ]]; then
    # deb [options] URI SUITE COMPONENT...
    awk '$1 == "deb" {
        i = 2; key = ""
        if ($2 ~ /^\[/) {
          for (; i <= NF; i++) {
            option = $i; gsub(/[][]/, "", option)
            if (option ~ /^signed-by=/) key = substr(option, 11)
            if ($i ~ /\]$/) { i++; break }
          }
        }
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
        for (j = i + 2; j <= NF && $j !~ /^#/; j++) printf " %s", $j
        printf "\n"
        if (key != "") printf "Signed-By: %s\n", key
        printf "\n"
      }' "$oneline"
  fi
)
if [[ -z $entries ]]; then
  echo "deb-src.sh: no deb entry in $oneline or $deb822 to take the Debian archive from" >&2
  exit 1
fi

stale=false
[[ -f $list && $(<"$list") == "$entries" ]] || stale=true
if ! $stale; then
  while read -r index; do
    compgen -G "$index*" >/dev/null || stale=true
  done < <(apt-get indextargets --format '$(FILENAME)' 'Created-By: Sources')
fi
if $stale; then
  printf '%s\n' "$entries" >"$list.tmp"
  mv "$list.tmp" "$list"
  echo "deb-src.sh: Debian's source packages added to apt in $list" >&2
  apt-get update -qq -o DPkg::Lock::Timeout=900
fi
