#!/usr/bin/env bash
# Checks of run-in-guest.sh itself, whose exit code every end-to-end verdict
# passes through: a runner that lost an exit code or a result file would let
# a failing scenario pass. Skipped (77) when no guest can be had.
#
# usage: runner-selftest.sh BUILD_DIR
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ $# -eq 1 ] || { echo "usage: runner-selftest.sh BUILD_DIR" >&2; exit 2; }
run=("$HERE/run-in-guest.sh" -q -C "$(realpath "$1")/e2e-guest")

qemu-system-x86_64 --version >/dev/null 2>&1 || { echo "SKIPPED: qemu-system-x86_64 cannot run"; exit 77; }
"${run[@]}" --prepare || { echo "SKIPPED: the guest could not be prepared"; exit 77; }

passed=0 failed=0
check() {
    if eval "$2"; then passed=$((passed + 1)); echo "ok   $1"
    else failed=$((failed + 1)); echo "FAIL $1"; fi
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
marker=/etc/fluxwright-guest-scratch-$$

out=$(cd "$scratch" && "${run[@]}" -w "$scratch" -- \
      "pwd; echo to-stderr >&2; echo result > result.txt; echo kept-in-guest > $marker; cat $marker; exit 7" \
      2> "$scratch/err")
rc=$?
check "the command's exit code comes back" '[ "$rc" = 7 ]'
check "the command runs in the caller's folder" '[ "$(sed -n 1p <<<"$out")" = "$scratch" ]'
check "stdout comes back on stdout, stderr on stderr" '[ "$(sed -n 2p <<<"$out")" = kept-in-guest ] && grep -qx to-stderr "$scratch/err" && ! grep -q to-stderr <<<"$out"'
check "a -w folder's files come back to the host" '[ "$(cat "$scratch/result.txt" 2>/dev/null)" = result ]'
check "writes elsewhere stay in the guest" '[ ! -e "$marker" ]'

"${run[@]}" -t 10 -- 'sleep 100' > /dev/null 2>&1
rc=$?
check "a command still running at the time limit gives 124" '[ "$rc" = 124 ]'

out=$(FLUXWRIGHT_GUEST_SOUND="snd-seq-dummy ports=2" "${run[@]}" -- 'aconnect -o' 2>/dev/null)
check "the sound modules can be chosen" 'grep -q "Midi Through Port-1" <<<"$out" && ! grep -q VirMIDI <<<"$out"'

out=$(FLUXWRIGHT_GUEST_SOUND="snd-no-such-module" "${run[@]}" -- 'echo ran' 2> "$scratch/err")
rc=$?
check "a guest that cannot be set up gives 125 and never runs the command" \
    '[ "$rc" = 125 ] && [ -z "$out" ] && grep -q snd-no-such-module "$scratch/err"'

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
