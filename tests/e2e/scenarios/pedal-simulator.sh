#!/bin/sh
# The pedal simulator tried against a real sequencer with its probe, inside
# the guest: answers, whole messages, the checks that must fail, overflow,
# idle end and stop by signal.
#
# usage: pedal-simulator.sh SIMULATOR PROBE RESULTS_DIR
sim=$1
probe=$2
out=$3/pedal-simulator
mkdir -p "$out"
. "$(dirname "$0")/common.sh"

is_eq() { [ "$1" = "$2" ]; }
has() { grep -q -- "$2" "$1"; }

check "the sequencer has the 'Midi Through' port as output" sh -c 'aconnect -o | grep -q "Midi Through Port-0"'
check "... and as input" sh -c 'aconnect -i | grep -q "Midi Through Port-0"'

# 1. Answers and whole messages, the largest Voxcard included.
"$sim" --ids 103,111 --firmware 1234 --idle 1.5 --log "$out/round-trip.log" > "$out/round-trip.out" 2> "$out/round-trip.err" &
pedal=$!
"$probe" --sent "$out/round-trip.sent" version:103:1234 version:111:1234 silent:104 ab:103 voxcard:103:456 voxcard:103:548 \
    > "$out/round-trip.probe" 2>&1
probe_rc=$?
cat "$out/round-trip.probe"
wait_for_exit "$pedal" 10
cat "$out/round-trip.out" "$out/round-trip.err"
check "the probe got the firmware number for each served id and no answer for 104" is_eq "$probe_rc" 0
check "the pedal found everything well-formed" is_eq "$exit_code" 0
check "the pedal ended on its own after the idle time" has "$out/round-trip.out" "ended (idle)"
check "the pedal recorded exactly what was sent, whole" cmp -s "$out/round-trip.log" "$out/round-trip.sent"
check "... with the lengths 8 8 8 8 456 548" is_eq "$(line_lengths "$out/round-trip.log" | tr '\n' ' ')" "8 8 8 8 456 548 "
check "... and the A/B toggle as F0 00 20 1F 00 67 16 F7" has "$out/round-trip.log" "^F0 00 20 1F 00 67 16 F7$"
check "... and announced each message other than a request with its time" has "$out/round-trip.out" "received 548 bytes, command 02, at "

# 2. Firmware -1 travels as such.
"$sim" --ids 103 --firmware -1 --idle 1 --log "$out/minus-one.log" > "$out/minus-one.out" 2>&1 &
pedal=$!
"$probe" version:103:-1 > "$out/minus-one.probe" 2>&1
probe_rc=$?
wait_for_exit "$pedal" 10
check "firmware -1 comes back as -1" is_eq "$probe_rc/$exit_code" "0/0"

# 3. What is not whole or not a pedal message fails the pedal's verdict.
"$sim" --ids 103 --firmware 1 --idle 1 --log "$out/broken.log" > "$out/broken.out" 2> "$out/broken.err" &
pedal=$!
"$probe" chunk:F000201F ab:103 chunk:F000201F0067044052040000F7 chunk:F000201F0067 > "$out/broken.probe" 2>&1
wait_for_exit "$pedal" 10
cat "$out/broken.err"
check "broken and unexpected messages fail the pedal's verdict" is_eq "$exit_code" 1
check "... a message cut off by the next is named" has "$out/broken.err" "a new F0 arrived after 4 bytes"
check "... a version reply sent to the pedal is named" has "$out/broken.err" "command 04 is not one the program sends"
check "... a message that never ends is named" has "$out/broken.err" "nothing more arrived after 6 bytes"
check "... and only whole messages are in the log" is_eq "$(line_lengths "$out/broken.log" | tr '\n' ' ')" "8 13 "

# 4. An input overflow is detected, not passed over.
"$sim" --ids 103 --firmware 1 --idle 1 --hold-ms 2000 --log "$out/overflow.log" > "$out/overflow.out" 2> "$out/overflow.err" &
pedal=$!
sleep 0.2
"$probe" flood:200:548 > "$out/overflow.probe" 2>&1
cat "$out/overflow.probe"
wait_for_exit "$pedal" 15
cat "$out/overflow.err"
check "an input overflow fails the pedal's verdict" is_eq "$exit_code" 1
check "... and is named as such" has "$out/overflow.err" "input overflow"

# 5. A stop by signal ends the pedal at once, and its ports vanish.
"$sim" --ids 103 --firmware 1 --idle 60 --log "$out/stop.log" > "$out/stop.out" 2>&1 &
pedal=$!
wait_for_line "$out/stop.out" "ready at" 10
check "the pedal's ports appear under its client name" sh -c 'aconnect -o | grep -q "Korvane Pedal In" && aconnect -i | grep -q "Korvane Pedal Out"'
kill -TERM "$pedal"
wait_for_exit "$pedal" 1
check "SIGTERM ends the pedal within a second with its verdict" is_eq "$exit_code" 0
check "... and its ports are gone" sh -c '! aconnect -o | grep -q "Korvane Pedal"'

# 6. Behind Midi Through: what is sent there arrives, and only that way.
"$sim" --ids 103 --firmware 1 --idle 1 --behind "Midi Through:0" --log "$out/behind.log" > "$out/behind.out" 2>&1 &
pedal=$!
wait_for_line "$out/behind.out" "ready at" 10
check "a pedal behind Midi Through offers its input to nobody" sh -c '! aconnect -o | grep -q "Korvane Pedal In"'
"$probe" --pedal "Midi Through" ab:103 voxcard:103:456 > "$out/behind.probe" 2>&1
wait_for_exit "$pedal" 10
check "... and receives what is sent to Midi Through" is_eq "$exit_code/$(line_lengths "$out/behind.log" | tr '\n' ' ')" "0/8 456 "

summary
