#!/bin/busybox sh
# First process of the throw-away guest. The host's root filesystem comes in
# read-only over 9p and gets a RAM overlay on top, so the guest runs the
# host's own programs and may write anywhere without touching the host. The
# job (command, folder, shares, sound modules) comes through the exchange
# share, and so do its output and exit code. The guest then powers off.
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
echo /bin/modprobe > /proc/sys/kernel/modprobe

SHARE_OPTS=trans=virtio,version=9p2000.L,msize=512000

give_up() {
    echo "guest-init: $*" > /dev/console
    [ -d /xchg/. ] && echo "$*" > /xchg/setup-error
    sync
    reboot -f
}

for m in virtio_pci 9pnet_virtio 9p overlay; do
    modprobe "$m" || give_up "cannot load $m"
done
mount -t 9p -o "$SHARE_OPTS" xchg /xchg || give_up "cannot mount the exchange share"
. /xchg/job.env    # JOB_DIR, JOB_CWD, JOB_SHARES, JOB_SOUND

mount -t 9p -o "$SHARE_OPTS,ro,cache=loose" hostroot /host || give_up "cannot mount the host root"
mount -t tmpfs -o mode=755 tmpfs /ram
mkdir -p /ram/upper /ram/work
mount -t overlay -o lowerdir=/host,upperdir=/ram/upper,workdir=/ram/work overlay /root ||
    give_up "cannot lay the RAM overlay over the host root"

R=/root
mount -t proc proc $R/proc
mount -t sysfs sysfs $R/sys
mount -t devtmpfs devtmpfs $R/dev
mkdir -p $R/dev/pts $R/dev/shm
mount -t devpts -o ptmxmode=666 devpts $R/dev/pts
mount -t tmpfs tmpfs $R/dev/shm
mount -t tmpfs -o mode=755 tmpfs $R/run
mkdir -p "$R$JOB_DIR" && mount --bind /xchg "$R$JOB_DIR" || give_up "cannot bind the exchange share"

i=0
for d in $JOB_SHARES; do
    mkdir -p "$R$d" && mount -t 9p -o "$SHARE_OPTS" "share$i" "$R$d" || give_up "cannot mount share $i at $d"
    i=$((i + 1))
done
ip link set lo up 2>/dev/null

# Sound modules with their parameters, separated by ';'.
IFS=';'
for module in $JOB_SOUND; do
    IFS=' '
    [ -n "$module" ] && { modprobe $module || give_up "cannot load sound module: $module"; }
done
IFS=' '
[ -c /dev/snd/seq ] || give_up "no sequencer device /dev/snd/seq"
chmod 666 /dev/snd/*

cut -d' ' -f1 /proc/uptime > /xchg/command-start
chroot $R /usr/bin/env -i \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb FLUXWRIGHT_GUEST=1 \
    /bin/sh -c 'cd "$1" || exit 125; exec /bin/sh "$2"' guest "$JOB_CWD" "$JOB_DIR/command.sh" \
    > /xchg/stdout 2> /xchg/stderr < /dev/null
echo $? > /xchg/rc
cut -d' ' -f1 /proc/uptime > /xchg/command-end
sync
reboot -f
