#!/usr/bin/env bash
# The end-to-end run on a real ALSA sequencer. These machines have none, so
# everything runs inside a throw-away guest (guest/run-in-guest.sh). When the
# guest cannot be had (no emulator that runs, no kernel package to download),
# the run reports SKIPPED and exits with 77, which CTest
# shows as skipped, never as passed.
#
# usage: run-e2e.sh BUILD_DIR
#
# Scenarios, each inside the guest:
#   - the pedal simulator against its probe (always);
#   - the shipped RetrovaneVoxcard against the simulator, and closed while it
#     searches a desk of many ports, when the program has been built;
#     otherwise those scenarios are skipped with a line saying so.
# Their files (logs, screenshots) are left in BUILD_DIR/e2e-results.
set -uo pipefail

SKIP=77
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

[ $# -eq 1 ] || { echo "usage: run-e2e.sh BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")

skip() {
    echo "e2e: SKIPPED: $*"
    exit "$SKIP"
}

guest=("$HERE/guest/run-in-guest.sh" -C "$build/e2e-guest")
simulator=$build/tests/e2e/pedal_simulator
probe=$build/tests/e2e/pedal_probe
desk=$build/tests/e2e/port_desk
facts=$build/tests/e2e/retrovane_build_facts
program=$build/Source/Application/RetrovaneVoxcard
results=$build/e2e-results

for tool in "$simulator" "$probe" "$desk" "$facts"; do
    [ -x "$tool" ] || { echo "e2e: FAILED: $tool is not built"; exit 1; }
done

# The guest can be had when the emulator runs and the kernel and initramfs
# can be prepared. A guest that then fails to boot is a fault, not a skip.
qemu-system-x86_64 --version >/dev/null 2>&1 || skip "qemu-system-x86_64 cannot run (scripts/install-e2e-deps installs it)"
t0=$(date +%s.%N)
"${guest[@]}" --prepare || skip "the guest could not be prepared (scripts/install-e2e-deps installs what it needs)"
t1=$(date +%s.%N)
boot=$("${guest[@]}" -t 120 -- echo guest-is-up 2>&1)
boot_rc=$?
t2=$(date +%s.%N)
if [ "$boot_rc" != 0 ] || ! grep -qx guest-is-up <<<"$boot"; then
    echo "$boot"
    echo "e2e: FAILED: the guest does not boot (exit $boot_rc)"
    exit 1
fi
awk -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN { printf "e2e: guest prepared in %.1f s, one empty run took %.1f s\n", b - a, c - b }'

rm -rf "$results"
mkdir -p "$results"
failures=0

run_scenario() {
    local name=$1 rc start
    shift
    echo "e2e: --- $name"
    start=$(date +%s.%N)
    "${guest[@]}" -t 600 -w "$results" -- "$@"
    rc=$?
    awk -v s="$start" -v e="$(date +%s.%N)" -v n="$name" -v r="$rc" \
        'BEGIN { printf "e2e: %s: %s in %.1f s\n", n, r == 0 ? "passed" : "FAILED (exit " r ")", e - s }'
    [ "$rc" = 0 ] || failures=$((failures + 1))
}

run_scenario "pedal simulator" sh "$HERE/scenarios/pedal-simulator.sh" "$simulator" "$probe" "$results"

if [ -x "$program" ]; then
    run_scenario "RetrovaneVoxcard against the pedal" \
        sh "$HERE/scenarios/program.sh" "$program" "$simulator" "$facts" "$results"
    run_scenario "RetrovaneVoxcard closed during the search" \
        bash "$HERE/scenarios/close-during-search.sh" "$program" "$desk" "$results"
else
    echo "e2e: --- RetrovaneVoxcard scenarios: SKIPPED, program not built ($program)"
fi

if [ "$failures" -gt 0 ]; then
    echo "e2e: FAILED: $failures scenario(s); files in $results"
    exit 1
fi
echo "e2e: passed; files in $results"
