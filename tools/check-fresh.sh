#!/usr/bin/env bash
# Tries the repository as a new machine would: a fresh Debian 12 root made by
# debootstrap under /var/tmp (minbase: nothing installed but apt), with /proc,
# /sys and /dev mounted, receives a clone of the current commit, and a
# command runs there as root. Then the root is unmounted and removed. Exits
# with the command's status. Run as root.
#
# Usage: check-fresh.sh [--windows] [--arm64-dev] [--keep] [COMMAND]
#   COMMAND     run by bash in the clone; by default the test command,
#               "bash .ci/run".
#   --windows   the Windows build from nothing instead:
#               "bash tools/install-deps.sh && bash tools/build-windows.sh".
#   --arm64-dev first installs the arm64 development packages of GMP and
#               MPFR (dpkg --add-architecture arm64), as on a machine that
#               also builds for a second architecture.
#   --keep      leaves the root (unmounted) for a look at its files.
# Uncommitted changes are not part of the clone.
#
# The whole script is one block, read before it runs: a long run goes on
# as it started when the file changes meanwhile.
{
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/fresh-root.sh
source "$here/fresh-root.sh"
export DEBIAN_FRONTEND=noninteractive

command="bash .ci/run"
arm64=false
keep=
while (($#)); do
  case $1 in
    --windows) command="bash tools/install-deps.sh && bash tools/build-windows.sh" ;;
    --arm64-dev) arm64=true ;;
    --keep) keep=--keep ;;
    -h | --help) sed -n '2,/^# Uncommitted/{s/^# \{0,1\}//; p}' "$0"; exit 0 ;;
    -*) echo "check-fresh.sh: unknown option $1" >&2; exit 2 ;;
    *) command=$1 ;;
  esac
  shift
done
[[ $(id -u) == 0 ]] || { echo "check-fresh.sh: run it as root" >&2; exit 2; }
if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  apt-get install -y -qq -o DPkg::Lock::Timeout=900 --no-install-recommends debootstrap
fi

commit=$(git -C "$here/.." rev-parse HEAD)
[[ -z $(git -C "$here/.." status --porcelain --untracked-files=no) ]] ||
  echo "check-fresh: uncommitted changes are left out; the root gets commit $commit" >&2
root=$(mktemp -d /var/tmp/dazudozuv-fresh.XXXXXX)
chmod 755 "$root"  # the system's /, which apt's own user goes through
step() { echo "== check-fresh: $*"; }
finish() {
  local status=$?
  trap - EXIT INT TERM
  if fresh_root_remove "$root" "$keep"; then
    if [[ -n $keep ]]; then step "root left at $root"; else step "root $root removed"; fi
  fi
  if ((status == 0)); then
    rm -f "$root.debootstrap.log"
  fi
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start=$SECONDS
step "making a fresh Debian 12 root in $root"
fresh_root_create "$root"
fresh_root_bind_system "$root"
git clone -q --no-hardlinks "$(git -C "$here/.." rev-parse --path-format=absolute --git-common-dir)" \
  "$root/root/dazudozuv"
git -C "$root/root/dazudozuv" -c advice.detachedHead=false checkout -q --detach "$commit"
echo "   made in $((SECONDS - start)) s, with commit $(git log -1 --format='%h %s' "$commit")"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive "$@"
}
if $arm64; then
  step "installing libgmp-dev:arm64 and libmpfr-dev:arm64"
  in_root dpkg --add-architecture arm64
  in_root apt-get update -qq
  in_root apt-get install -y -qq --no-install-recommends libgmp-dev:arm64 libmpfr-dev:arm64 \
    >"$root.arm64.log" 2>&1 || { cat "$root.arm64.log" >&2; exit 1; }
  rm -f "$root.arm64.log"
fi

step "running, in the clone at /root/dazudozuv: $command"
command_start=$SECONDS
status=0
in_root bash -c "cd /root/dazudozuv && $command" || status=$?
elapsed=$((SECONDS - command_start))
step "'$command' exited with $status after $((elapsed / 60)) min $((elapsed % 60)) s" \
  "($((SECONDS - start)) s in all)"
[[ $status == 0 || -n $keep ]] || step "run again with --keep to look at the root's files"
exit "$status"
}
