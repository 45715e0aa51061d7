# shellcheck shell=bash
# The cache of libraries cross-built for Windows, shared by build-qt.sh and
# build-test-libs.sh (DAZUDOZUV_CACHE, default /var/cache/dazudozuv). Source
# this file.
#
# An entry is a folder CACHE/NAME that only ever appears complete: it is
# built in a private work folder, installed into a staging folder there, and
# renamed into place as the last step. The lock CACHE/NAME.lock (flock), held
# from the check to the rename, makes a second build of the same entry wait
# for the first and then take its result.

cache=${DAZUDOZUV_CACHE:-/var/cache/dazudozuv}

# cache_ready NAME: the entry is there (and so complete).
cache_ready() { [[ -f $cache/$1/.complete ]]; }

# cache_begin NAME: waits for the entry's lock and keeps it until this shell
# ends. If the entry is still missing then, sets work to a new private work
# folder and stage to the staging folder; it returns 1 when another build
# has made the entry meanwhile. Work folders left by builds that stopped
# half-way, and a prefix without its completion stamp, are removed.
cache_begin() {
  local name=$1
  mkdir -p "$cache" && exec 9>"$cache/$name.lock" || exit 1
  if ! flock -n 9; then
    echo "waiting for another build of $cache/$name to end" >&2
    flock 9 || exit 1
  fi
  cache_ready "$name" && return 1
  rm -rf "${cache:?}/$name" "$cache/work-$name".* &&
    work=$(mktemp -d "$cache/work-$name.XXXXXX") || exit 1
  stage=$work/stage
}

# cache_commit NAME: renames the staged prefix into place; the work folder
# goes.
cache_commit() {
  local name=$1
  touch "$stage$cache/$name/.complete"
  mv -T "$stage$cache/$name" "$cache/$name"
  rm -rf "$work"
}

# cache_step LOG WHAT COMMAND...: runs COMMAND with its output added to LOG.
# When it fails, shows the end of LOG, says what failed and where LOG is,
# and ends the script (the work folder stays for a look).
cache_step() {
  local log=$1 what=$2
  shift 2
  if ! "$@" >>"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "FAILED: $what; its log: $log" >&2
    exit 1
  fi
}
