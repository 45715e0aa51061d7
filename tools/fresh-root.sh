# shellcheck shell=bash
# A fresh Debian 12 root for the checks that try things as a new machine
# would (check-deb.sh, check-fresh.sh): made by debootstrap (minbase) from the
# Debian archive this machine's apt uses, with file systems mounted into it,
# and removed without ever deleting through a mount point. Source this file;
# run as root.

fresh_root_mounts=()

# The Debian archives this machine's apt takes binary packages from, one
# "URI SUITE COMPONENT" a line.
fresh_root_archives() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' 'Origin: Debian' | sort -u
}

# fresh_root_emulate ARCH: lets this machine run ARCH's programs through
# qemu-user-static: binfmt_misc mounted, its interpreter registered.
fresh_root_emulate() {
  local qemu
  case $1 in
    arm64) qemu=qemu-aarch64 ;;
    *) echo "no emulator known for $1" >&2; return 1 ;;
  esac
  if [[ ! -f /usr/lib/binfmt.d/$qemu.conf ]]; then
    apt-get install -y -qq -o DPkg::Lock::Timeout=900 --no-install-recommends qemu-user-static
  fi
  mountpoint -q /proc/sys/fs/binfmt_misc ||
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  [[ -e /proc/sys/fs/binfmt_misc/$qemu ]] ||
    cat "/usr/lib/binfmt.d/$qemu.conf" >/proc/sys/fs/binfmt_misc/register
}

# fresh_root_create ROOT [ARCH]: debootstraps into ROOT (absent or empty),
# for ARCH (default: this machine's) under emulation when it differs; its
# sources are this machine's Debian archives, suites and components. The
# log is left at ROOT.debootstrap.log.
fresh_root_create() {
  local root=$1 arch=${2:-$(dpkg --print-architecture)} archives mirror
  if [[ $arch != "$(dpkg --print-architecture)" ]]; then
    fresh_root_emulate "$arch" || return 1
  fi
  archives=$(fresh_root_archives)
  mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$archives")
  if [[ -z $mirror ]]; then
    echo "no Debian 12 (bookworm) archive in this machine's apt sources" >&2
    return 1
  fi
  if ! debootstrap --arch="$arch" --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1; then
    tail -n 20 "$root.debootstrap.log" >&2
    echo "debootstrap failed; its log: $root.debootstrap.log" >&2
    return 1
  fi
  awk '{ components[$1 " " $2] = components[$1 " " $2] " " $3 }
       END { for (entry in components) print "deb " entry components[entry] }' \
    <<<"$archives" | sort >"$root/etc/apt/sources.list"
  # debootstrap writes no /etc/hosts, which every installed system has (the
  # installer writes it): without it "localhost" does not resolve.
  [[ -s $root/etc/hosts ]] ||
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
}

# fresh_root_mount ROOT MOUNT-ARGUMENTS... TARGET: mounts onto ROOT/TARGET,
# which fresh_root_remove unmounts again.
fresh_root_mount() {
  local root=$1 target=$1${*: -1}
  mkdir -p "$target"
  mount "${@:2:$#-2}" "$target" || { echo "could not mount ${*: -1} in $root" >&2; return 1; }
  fresh_root_mounts+=("$target")
}

# fresh_root_bind_system ROOT: /proc, /sys and /dev (with /dev/pts and a
# private /dev/shm), as a running system has them.
fresh_root_bind_system() {
  local root=$1
  fresh_root_mount "$root" -t proc proc /proc &&
    fresh_root_mount "$root" -t sysfs sysfs /sys &&
    fresh_root_mount "$root" --bind /dev /dev &&
    fresh_root_mount "$root" --bind /dev/pts /dev/pts &&
    fresh_root_mount "$root" -t tmpfs -o mode=1777,nosuid,nodev tmpfs /dev/shm
}

# The mount points at or below ROOT, deepest first.
fresh_root_mounted() {
  findmnt -rn -o TARGET | awk -v root="$1" 'index($0 "/", root "/") == 1' | sort -r
}

# fresh_root_remove ROOT [--keep]: ends the processes still running inside
# ROOT, unmounts everything at or below it, and deletes it (with --keep it is
# left, unmounted). Deletes nothing while anything below ROOT is still
# mounted.
fresh_root_remove() {
  local root=$1 keep=${2:-} pid pids=() i left
  [[ -e $root ]] || return 0
  root=$(realpath "$root")
  [[ $root != / ]] || { echo "fresh_root_remove: refusing to remove /" >&2; return 1; }
  for pid in /proc/[0-9]*; do
    [[ $(readlink "$pid/root" 2>/dev/null) == "$root" ]] && pids+=("${pid#/proc/}")
  done
  if ((${#pids[@]})); then
    kill "${pids[@]}" 2>/dev/null || true
    sleep 1
    kill -KILL "${pids[@]}" 2>/dev/null || true
  fi
  for ((i = ${#fresh_root_mounts[@]} - 1; i >= 0; i--)); do
    umount "${fresh_root_mounts[i]}" 2>/dev/null || true
  done
  fresh_root_mounts=()
  # Whatever is left: mounts made inside the root, or a run cut short.
  while read -r left; do
    [[ -n $left ]] && umount "$left"
  done < <(fresh_root_mounted "$root")
  left=$(fresh_root_mounted "$root")
  if [[ -n $left ]] || mountpoint -q "$root"; then
    echo "still mounted, so $root is left as it is:" >&2
    echo "$left" >&2
    return 1
  fi
  [[ $keep == --keep ]] && return 0
  rm -rf --one-file-system "$root"
}
