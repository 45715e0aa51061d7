#!/usr/bin/env bash
# The cache of Windows libraries (packaging/windows/cache.sh): two builds of
# one entry at once build it once, a build cut short leaves no entry that a
# later run would take as complete, and a failing step names itself and its
# log. Builds here are small shell functions in a private cache.
set -euo pipefail
cache_sh=$1
export DAZUDOZUV_CACHE
DAZUDOZUV_CACHE=$(mktemp -d /tmp/dazudozuv-cache-test.XXXXXX)
trap 'rm -rf "$DAZUDOZUV_CACHE"' EXIT
failures=0
check() {  # WHAT CONDITION...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; failures=$((failures + 1)); fi
}

# build.sh NAME SECONDS [fail]: builds the entry NAME, each step taking
# SECONDS; prints the prefix last, as the real builds do.
cat >"$DAZUDOZUV_CACHE/build.sh" <<'BUILD'
set -euo pipefail
source "$1"
name=$2
if cache_ready "$name" || ! cache_begin "$name"; then echo "$cache/$name"; exit 0; fi
echo "built by $$" >>"$cache/builds.txt"
mkdir -p "$stage$cache/$name"
cache_step "$work/first.log" "the first step" sh -c "sleep $3; echo half >'$stage$cache/$name/half'"
cache_step "$work/second.log" "the second step" sh -c "echo second step output; sleep $3; [ '${4:-}' != fail ]"
echo whole >"$stage$cache/$name/whole"
cache_commit "$name"
echo "$cache/$name"
BUILD
build() { bash "$DAZUDOZUV_CACHE/build.sh" "$cache_sh" "$@"; }
cache=$DAZUDOZUV_CACHE

# Two at once: the second waits for the first and takes its result.
build pair 0.5 >"$cache/a.out" 2>"$cache/a.err" &
first=$!
sleep 0.2
statuses=0
build pair 0.5 >"$cache/b.out" 2>"$cache/b.err" || statuses=$?
wait "$first" || statuses=$?
check "two builds at once both succeed" test "$statuses" = 0
check "two builds at once build the entry once" test "$(grep -c . "$cache/builds.txt")" = 1
check "both print the entry" test "$(tail -1 "$cache/a.out")$(tail -1 "$cache/b.out")" = "$cache/pair$cache/pair"
check "the second says it waits" grep -q "waiting for another build of $cache/pair" "$cache/b.err"
check "the entry is complete" test -f "$cache/pair/whole" -a -f "$cache/pair/.complete"
check "no work folder is left" test -z "$(find "$cache" -maxdepth 1 -name 'work-*')"

# Cut short half-way: no entry; the next build makes it whole.
rm -f "$cache/builds.txt"
bash "$cache/build.sh" "$cache_sh" cut 1 >/dev/null 2>&1 &
cut=$!
for _ in $(seq 50); do
  compgen -G "$cache/work-cut.*/stage$cache/cut/half" >/dev/null && break
  sleep 0.1
done
kill -KILL "$cut"
wait "$cut" 2>/dev/null || true
check "a build cut short leaves no entry" test ! -e "$cache/cut"
status=0
build cut 0 >/dev/null 2>&1 || status=$?
check "the next build succeeds" test "$status" = 0
check "the next build makes the entry whole" test -f "$cache/cut/whole"
check "and removes the work folder left behind" test -z "$(find "$cache" -maxdepth 1 -name 'work-*')"

# A failing step: its name and log, and no entry.
status=0
build broken 0 fail >/dev/null 2>"$cache/broken.err" || status=$?
log=$(sed -n 's/^FAILED: the second step; its log: //p' "$cache/broken.err")
check "a failing step ends the build with 1" test "$status" = 1
check "it names the step and its log" test -n "$log"
check "its log holds the step's output" grep -q "second step output" "$log"
check "it leaves no entry" test ! -e "$cache/broken"

((failures == 0))
