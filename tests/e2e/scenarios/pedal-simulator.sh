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

# Starts a pedal and waits until it is up. The pedals below are ended by
# stop_pedal once their partner is done, so a slow guest cannot make one end
# early; their idle time is only a safety net. Case 5 tries the idle end.
start_pedal() {
    _name=$1
    shift
    "$sim" --log "$out/$_name.log" "$@" > "$out/$_name.out" 2> "$out/$_name.err" &
    pedal=$!
    wait_for_line "$out/$_name.out" "ready at" 10
}

stop_pedal() {
    kill -TERM "$pedal" 2>/dev/null
    wait_for_exit "$pedal" 10
    cat "$out/$1.out" "$out/$1.err"
}

check "the sequencer has the 'Midi Through' port as output" sh -c 'aconnect -o | grep -q "Midi Through Port-0"'
check "... and as input" sh -c 'aconnect -i | grep -q "Midi Through Port-0"'

# 1. Answers and whole messages, the largest Voxcard included.
start_pedal round-trip --ids 103,111 --firmware 1234 --idle 30
"$probe" --sent "$out/round-trip.sent" version:103:1234 version:111:1234 silent:104 ab:103 voxcard:103:456 voxcard:103:548 \
    > "$out/round-trip.probe" 2>&1
probe_rc=$?
cat "$out/round-trip.probe"
stop_pedal round-trip
check "the probe got the firmware number for each served id and no answer for 104" is_eq "$probe_rc" 0
check "the pedal found everything well-formed" is_eq "$exit_code" 0
check "the pedal recorded exactly what was sent, whole" cmp -s "$out/round-trip.log" "$out/round-trip.sent"
check "... with the lengths 8 8 8 8 456 548" is_eq "$(line_lengths "$out/round-trip.log" | tr '\n' ' ')" "8 8 8 8 456 548 "
check "... and the A/B toggle as F0 00 20 1F 00 67 16 F7" has "$out/round-trip.log" "^F0 00 20 1F 00 67 16 F7$"
check "... and announced each message other than a request with its time" has "$out/round-trip.out" "received 548 bytes, command 02, at "

# 2. Firmware -1 travels as such.
start_pedal minus-one --ids 103 --firmware -1 --idle 30
"$probe" version:103:-1 > "$out/minus-one.probe" 2>&1
probe_rc=$?
stop_pedal minus-one
check "firmware -1 comes back as -1" is_eq "$probe_rc/$exit_code" "0/0"

# 3. What is not whole or not a pedal message fails the pedal's verdict.
start_pedal broken --ids 103 --firmware 1 --idle 30
"$probe" chunk:F000201F ab:103 chunk:F000201F0067044052040000F7 chunk:F000201F0067 > "$out/broken.probe" 2>&1
stop_pedal broken
check "broken and unexpected messages fail the pedal's verdict" is_eq "$exit_code" 1
check "... a message cut off by the next is named" has "$out/broken.err" "a new F0 arrived after 4 bytes"
check "... a version reply sent to the pedal is named" has "$out/broken.err" "command 04 is not one the program sends"
check "... a message that never ends is named" has "$out/broken.err" "nothing more arrived after 6 bytes"
check "... and only whole messages are in the log" is_eq "$(line_lengths "$out/broken.log" | tr '\n' ' ')" "8 13 "

# 4. An input overflow is detected, not passed over. The pedal reads nothing
# for 4 s after it is up, while the probe floods it.
start_pedal overflow --ids 103 --firmware 1 --idle 30 --hold-ms 4000
"$probe" flood:200:548 > "$out/overflow.probe" 2>&1
cat "$out/overflow.probe"
wait_for_line "$out/overflow.err" "input overflow" 15
stop_pedal overflow
check "an input overflow fails the pedal's verdict" is_eq "$exit_code" 1
check "... and is named as such" has "$out/overflow.err" "input overflow"

# 5. Left alone, the pedal ends after its idle time.
started=$(now_ms)
start_pedal idle --ids 103 --firmware 1 --idle 1
wait_for_exit "$pedal" 15
check "left alone, the pedal ends on its own after the idle time" \
    sh -c "[ '$exit_code' = 0 ] && grep -q 'ended (idle)' '$out/idle.out' && [ $(( $(now_ms) - started )) -ge 1000 ]"

# 6. A stop by signal ends the pedal at once, and its ports vanish.
start_pedal stop --ids 103 --firmware 1 --idle 60
check "the pedal's ports appear under its client name" sh -c 'aconnect -o | grep -q "Korvane Pedal In" && aconnect -i | grep -q "Korvane Pedal Out"'
signalled=$(now_ms)
kill -TERM "$pedal"
wait_for_exit "$pedal" 30
echo "measure: the pedal ended $(( $(now_ms) - signalled )) ms after SIGTERM"
# Its idle time is a minute, so an end well before it is the signal's doing.
check "SIGTERM ends the pedal, long before its idle time, with its verdict" \
    sh -c "[ '$exit_code' = 0 ] && grep -q 'ended (signal)' '$out/stop.out'"
check "... and its ports are gone" sh -c '! aconnect -o | grep -q "Korvane Pedal"'

# 7. Behind Midi Through: what is sent there arrives, and only that way.
start_pedal behind --ids 103 --firmware 1 --idle 30 --behind "Midi Through:0"
check "a pedal behind Midi Through offers its input to nobody" sh -c '! aconnect -o | grep -q "Korvane Pedal In"'
"$probe" --pedal "Midi Through" ab:103 voxcard:103:456 > "$out/behind.probe" 2>&1
stop_pedal behind
check "... and receives what is sent to Midi Through" is_eq "$exit_code/$(line_lengths "$out/behind.log" | tr '\n' ' ')" "0/8 456 "

summary
