#!/usr/bin/env bash
# Runs a command inside a throw-away QEMU guest that has a real ALSA sequencer
# (snd-seq with snd-seq-dummy's "Midi Through" and snd-virmidi ports), with
# the host's root filesystem visible read-only under a RAM overlay.
#
# usage: run-in-guest.sh [options] [--] COMMAND...
#        run-in-guest.sh [options] --prepare
#
# COMMAND is joined with blanks and run by /bin/sh, as root, in the caller's
# folder. Its output comes back on stdout and stderr once the guest is done,
# and its exit code becomes this script's.
#
#   -w DIR      share DIR read-write at the same path, so results come back
#               (repeatable; no blanks in DIR)
#   -t SEC      stop the guest after SEC seconds (default 300)
#   -m MIB      guest memory (default 512; Xvfb needs at least 128)
#   -c N        guest processors (default 2)
#   -C DIR      cache folder for the prepared kernel and initramfs
#               (default $FLUXWRIGHT_GUEST_CACHE, else build/e2e-guest)
#   -q          no timing line on stderr
#   --prepare   only make sure the kernel and initramfs are prepared
#
# Environment: FLUXWRIGHT_GUEST_SOUND replaces the sound modules loaded in the
# guest, ';'-separated with their parameters (default
# "snd-seq-dummy ports=1;snd-virmidi midi_devs=4").
#
# Exit codes: the command's own; 124 when the time ran out; 125 when the guest
# could not be prepared, started or set up, in which case the command did not
# run.
#
# The guest is emulated in software (TCG): /dev/kvm on these machines cannot
# boot a stock kernel. Preparing takes a few seconds once (Debian's kernel
# package is downloaded and unpacked, never installed on the host); each run
# then takes about 3 s plus the command.
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO=$(cd "$HERE/../../.." && pwd)

timeout_s=300 mem=512 cpus=2 quiet=0 prepare_only=0
cache=${FLUXWRIGHT_GUEST_CACHE:-$REPO/build/e2e-guest}
shares=()
while [ $# -gt 0 ]; do
    case "$1" in
        -w) shares+=("$(realpath "$2")"); shift 2 ;;
        -t) timeout_s=$2; shift 2 ;;
        -m) mem=$2; shift 2 ;;
        -c) cpus=$2; shift 2 ;;
        -C) cache=$2; shift 2 ;;
        -q) quiet=1; shift ;;
        --prepare) prepare_only=1; shift ;;
        --) shift; break ;;
        -h|--help) sed -n '2,/^set -uo/p' "$0" | sed '$d;s/^# \{0,1\}//'; exit 0 ;;
        -*) echo "run-in-guest: unknown option $1" >&2; exit 125 ;;
        *) break ;;
    esac
done
# Preparing works inside the cache folder, and modprobe names modules by
# their absolute paths, so the folder is made absolute first.
cache=$(realpath -m "$cache")
if [ "$prepare_only" = 0 ] && [ $# -eq 0 ]; then
    echo "usage: run-in-guest.sh [options] [--] COMMAND... (or --prepare)" >&2
    exit 125
fi

say() { echo "run-in-guest: $*" >&2; }
give_up() { say "$*"; exit 125; }

# Kernel modules packed into the initramfs, with what they depend on.
BOOT_MODULES="virtio_pci 9pnet_virtio 9p overlay"
SOUND_MODULES="snd-seq snd-seq-dummy snd-virmidi"
sound=${FLUXWRIGHT_GUEST_SOUND:-snd-seq-dummy ports=1;snd-virmidi midi_devs=4}

for tool in qemu-system-x86_64 apt-get dpkg-deb depmod modprobe cpio gzip xz; do
    command -v "$tool" >/dev/null || [ -x "/sbin/$tool" ] || give_up "$tool is missing (scripts/install-e2e-deps installs it)"
done
# ldd refuses a static program, which is the one the initramfs needs.
[ -x /bin/busybox ] && ! ldd /bin/busybox >/dev/null 2>&1 ||
    give_up "a static /bin/busybox is missing (scripts/install-e2e-deps installs busybox-static)"
export PATH="$PATH:/sbin:/usr/sbin"

# ------------------------------------------------------------------ prepare
# The kernel: Debian's current one, unpacked into the cache with just the
# modules the guest loads. The kernel image is turned into its uncompressed
# ELF form, which QEMU boots through the PVH entry, skipping the real-mode
# set-up and the decompression that take seconds under emulation.
prepare_kernel() {
    local work=$1 pkg kver image offset
    pkg=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ {print $2; exit}')
    if [ -z "$pkg" ]; then
        apt-get update -qq >/dev/null 2>&1
        pkg=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ {print $2; exit}')
    fi
    [ -n "$pkg" ] || { say "no Debian kernel package known to apt"; return 1; }
    say "downloading $pkg (unpacked into the cache, not installed)"
    # A stale package list may name a version the archive no longer has.
    (cd "$work" && apt-get download -q "$pkg" >/dev/null 2>&1) ||
        { apt-get update -qq >/dev/null 2>&1 && (cd "$work" && apt-get download -q "$pkg" >/dev/null 2>&1); } ||
        { say "cannot download $pkg"; return 1; }
    dpkg-deb -x "$work"/linux-image-*.deb "$work/pkg" || return 1
    kver=$(ls "$work/pkg/lib/modules")
    image=$(ls "$work"/pkg/boot/vmlinuz-*)

    offset=$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "$image" | head -n 1 | cut -d: -f1)
    [ -n "$offset" ] || { say "no xz-compressed kernel inside $image"; return 1; }
    tail -c +"$((offset + 1))" "$image" | xz --single-stream -dc > "$work/vmlinux" 2>/dev/null
    [ "$(head -c 4 "$work/vmlinux" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || { say "the kernel payload is not ELF"; return 1; }

    depmod -b "$work/pkg" "$kver" || return 1
    local m f rel
    mkdir -p "$work/modules/lib/modules/$kver"
    for m in $BOOT_MODULES $SOUND_MODULES; do
        modprobe -d "$work/pkg" -S "$kver" --show-depends "$m" || return 1
    done | awk '$1 == "insmod" && !seen[$2]++ {print $2}' | while read -r f; do
        rel=${f#"$work/pkg/lib/modules/$kver/"}
        mkdir -p "$work/modules/lib/modules/$kver/$(dirname "$rel")"
        cp "$f" "$work/modules/lib/modules/$kver/$rel"
    done
    cp "$work/pkg/lib/modules/$kver"/modules.{order,builtin,builtin.modinfo} "$work/modules/lib/modules/$kver/"
    depmod -b "$work/modules" "$kver" || return 1

    rm -rf "$cache/vmlinux" "$cache/modules"
    mv "$work/vmlinux" "$cache/vmlinux"
    mv "$work/modules" "$cache/modules"
    echo "$kver" > "$cache/kernel-version"
}

# The initramfs: busybox, the modules and the first process. Rebuilt when
# the first process changes, without downloading the kernel again.
prepare_initramfs() {
    local work=$1 root
    root=$work/initramfs
    mkdir -p "$root"/{bin,dev,proc,sys,xchg,host,ram,root}
    cp /bin/busybox "$root/bin/busybox"
    cp -a "$cache/modules/lib" "$root/lib"
    cp "$HERE/guest-init.sh" "$root/init"
    chmod 755 "$root/init"
    (cd "$root" && find . | cpio -o -H newc --quiet | gzip -1) > "$work/initrd.gz" || return 1
    mv "$work/initrd.gz" "$cache/initrd.gz"
    initramfs_stamp > "$cache/initramfs-stamp"
}

initramfs_stamp() {
    cat "$HERE/guest-init.sh" /bin/busybox "$cache/kernel-version" | sha256sum | cut -d' ' -f1
}

prepare() {
    local t0=$SECONDS work ok=0
    mkdir -p "$cache" || return 1
    if [ -s "$cache/vmlinux" ] && [ -s "$cache/kernel-version" ] && [ -s "$cache/initrd.gz" ] &&
       [ "$(cat "$cache/initramfs-stamp" 2>/dev/null)" = "$(initramfs_stamp)" ]; then
        return 0
    fi
    rm -rf "$cache"/prepare.*
    work=$(mktemp -d "$cache/prepare.XXXXXX")
    if { [ -s "$cache/vmlinux" ] && [ -s "$cache/kernel-version" ] || prepare_kernel "$work"; } &&
       prepare_initramfs "$work"; then
        ok=1
    fi
    rm -rf "$work"
    [ "$ok" = 1 ] || return 1
    say "prepared kernel $(cat "$cache/kernel-version") and initramfs in $((SECONDS - t0)) s"
}

mkdir -p "$cache" || give_up "cannot create the cache folder $cache"
exec 8>"$cache/.lock"
flock 8                                  # one prepares, parallel runs wait
prepare || give_up "the guest could not be prepared"
flock -u 8
[ "$prepare_only" = 1 ] && exit 0

# ------------------------------------------------------------------ one run
mkdir -p "$cache/runs"
job=$(mktemp -d "$cache/runs/job.XXXXXX")
qemu_pid=
finish() {
    [ -n "$qemu_pid" ] && kill "$qemu_pid" 2>/dev/null
    rm -rf "$job"
}
trap finish EXIT
trap 'exit 130' INT TERM

printf '%s\n' "$*" > "$job/command.sh"
{
    printf 'JOB_DIR=%q\n' "$job"
    printf 'JOB_CWD=%q\n' "$PWD"
    printf 'JOB_SHARES=%q\n' "${shares[*]:-}"
    printf 'JOB_SOUND=%q\n' "$sound"
} > "$job/job.env"

share_args=(
    -fsdev local,id=hostroot,path=/,security_model=none,readonly=on,multidevs=remap
    -device virtio-9p-pci,fsdev=hostroot,mount_tag=hostroot
    -fsdev local,id=xchg,path="$job",security_model=none
    -device virtio-9p-pci,fsdev=xchg,mount_tag=xchg
)
i=0
for d in "${shares[@]}"; do
    share_args+=(-fsdev local,id=share$i,path="$d",security_model=none,multidevs=remap
                 -device virtio-9p-pci,fsdev=share$i,mount_tag=share$i)
    i=$((i + 1))
done

start=$(date +%s.%N)
timeout --kill-after=5 "$timeout_s" \
    qemu-system-x86_64 -M pc -accel tcg -m "$mem" -smp "$cpus" \
        -nodefaults -no-user-config -display none -no-reboot \
        -serial file:"$job/console.log" \
        -kernel "$cache/vmlinux" -initrd "$cache/initrd.gz" \
        -append "console=ttyS0 quiet panic=-1 rdinit=/init" \
        "${share_args[@]}" < /dev/null > "$job/qemu.log" 2>&1 &
qemu_pid=$!
wait "$qemu_pid"
qemu_rc=$?
qemu_pid=
end=$(date +%s.%N)

[ -f "$job/stdout" ] && cat "$job/stdout"
[ -f "$job/stderr" ] && cat "$job/stderr" >&2

if [ "$qemu_rc" = 124 ] || [ "$qemu_rc" = 137 ]; then
    say "the guest did not finish within $timeout_s s"
    rc=124
elif [ -s "$job/rc" ]; then
    rc=$(cat "$job/rc")
else
    say "the guest ended without running the command: $(cat "$job/setup-error" 2>/dev/null || echo "no reason given")"
    tail -n 20 "$job/console.log" "$job/qemu.log" >&2 2>/dev/null
    rc=125
fi

if [ "$quiet" = 0 ]; then
    say "$(awk -v s="$start" -v e="$end" -v b="$(cat "$job/command-start" 2>/dev/null || echo '?')" \
        -v c="$(cat "$job/command-end" 2>/dev/null || echo '?')" -v r="$rc" \
        'BEGIN { printf "wall %.2f s, guest booted to the command in %s s, command ended at %s s, exit %s", e - s, b, c, r }')"
fi
exit "$rc"
