#!/bin/bash
# The shipped RetrovaneVoxcard closed by its close button while it searches
# a desk of many MIDI ports with no pedal among them, inside the guest.
#
# usage: close-during-search.sh PROGRAM PORT_DESK RESULTS_DIR [PORTS]
#
#   PROGRAM      the RetrovaneVoxcard binary
#   PORT_DESK    the tool that puts PORTS ports (default 48) on the sequencer,
#                each one readable and writable, and tells when a program
#                opens one
#   RESULTS_DIR  where logs and screenshots are left
#
# The search opens one output and then every input in turn, pausing after
# each, so one pass over the desk takes seconds. The close is clicked once
# early in a pass, once in the middle and once late, each time as soon as the
# desk sees the program open a given port as its input. Each time the program
# must end with exit code 0 within the 5 s the close handler may wait; the
# time it took is printed as a measured figure. A search that went on to the
# end of its pass would outlast the 2 s the device link gives its thread on
# the way out, and the thread would be ended by force, which aborts the
# program: early and in the middle of a pass over 48 ports, more than 2 s of
# it are left however fast the machine.
#
# Starting a program in the emulated guest takes a good part of a second, so
# the moments are not left to programs started on cue: the desk's lines are
# read as they come, the clicks go to one xdotool that reads its commands
# from a pipe, and the times come from the shell itself. Bash, not sh, for
# its clock and its read with a time limit.
program=$1
desk_tool=$2
out=$3/close-during-search
ports=${4:-48}
mkdir -p "$out"
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/desktop.sh"

CLOSE_BOUND_MS=5000               # the close handler's longest wait
# Places on the desk (0-based) at which the close is clicked.
EARLY=1
MIDDLE=$((ports / 2))
LATE=$((ports - 3))

is_eq() { [ "$1" = "$2" ]; }
is_le() { [ "$1" -le "$2" ]; }

# Milliseconds since the epoch, without starting a program.
clock() {
    now=${EPOCHREALTIME/[.,]/}
    now=$((now / 1000))
}

pipes=$(mktemp -d)
mkfifo "$pipes/desk" "$pipes/clicks" "$pipes/idle"
exec 7<> "$pipes/idle"            # never written: a time limit without a program

# One line of the desk, kept in desk.out; false at its end or after a
# second without a line (the desk says "quiet" four times a second).
read_desk() {
    IFS= read -r -t 1 -u 3 line || return 1
    printf '%s\n' "$line" >> "$out/desk.out"
    line_time=${line##* }
}

# Reads the desk until it tells that the program opened input PLACE at or
# after the time SINCE; leaves that time in $opened_at. False when the desk
# has said nothing of it by the time LIMIT.
wait_for_input() {
    while read_desk; do
        case $line in
            "desk: input $1 of "*) [ "$line_time" -ge "$2" ] && { opened_at=$line_time; return 0; } ;;
        esac
        [ "$line_time" -le "$3" ] || return 1
    done
    return 1
}

# Reads what the desk says up to the time UNTIL.
read_desk_until() {
    while read_desk; do
        [ "$line_time" -lt "$1" ] || return 0
    done
}

# Waits for the program to end; leaves its exit code in $exit_code and the
# time it ended in $ended. A program still running after SECONDS is shown in
# a screenshot, its threads' stacks are kept when a debugger is at hand, and
# it is stopped; then $exit_code is "timeout". Bash's own wait, rather than
# asking whether the process is still there: a child that has ended stays
# there until the shell collects it, which a loop of builtins may put off.
wait_program() {
    local watchdog fired=$out/stopped-$moment
    rm -f "$fired"
    (
        read -r -t "$1" -u 7 _
        : > "$fired"
        screenshot "not-closed-$moment"
        grep State "/proc/$program_pid/status" > "$out/stuck-$moment.txt"
        command -v gdb > /dev/null &&
            gdb -p "$program_pid" -batch -ex "thread apply all bt" >> "$out/stuck-$moment.txt" 2>&1
        kill -KILL "$program_pid"
    ) &
    watchdog=$!
    wait "$program_pid"
    exit_code=$?
    clock
    ended=$now
    kill "$watchdog" 2> /dev/null
    wait "$watchdog"
    [ ! -e "$fired" ] || exit_code=timeout
    [ "$exit_code" != timeout ]
}

# The pointer comes from beside the point, so that the window sees it arrive
# even when it is already there from the last run. No --sync: xdotool would
# wait for ever for a move to where the pointer already is, and the X server
# carries out the move and the click in their order anyway.
click_now() {
    echo "mousemove $((window_x + $1 - 1)) $((window_y + $2)) mousemove $((window_x + $1)) $((window_y + $2)) click 1" >&4
}

close_at() {
    local moment=$1 place=$2 since stopped after
    echo "--- closed when the search opens input $place of $ports on the desk ($moment in the pass)"
    "$program" > "$out/program-$moment.out" 2>&1 &
    program_pid=$!
    if ! need "the main window appears" find_window "Voxcard: " 60; then
        kill -KILL "$program_pid" 2> /dev/null
        wait "$program_pid"
        return
    fi
    # A pass seen from its start to this place: the one under way when the
    # window appeared may have passed it already.
    clock
    since=$now
    if ! need "the search reaches input $place of the desk" wait_for_input "$place" "$since" $((since + 60000)); then
        kill -KILL "$program_pid" 2> /dev/null
        wait "$program_pid"
        return
    fi
    clock
    clicked=$now
    click_now "$CLOSE_WX" "$CLOSE_WY"
    need "the close button ends the program" wait_program 30 || return
    read_desk_until $((ended + 500))
    stopped=$(awk -v t="$ended" '$2 == "input" && $NF <= t { p = $3 } END { print p }' "$out/desk.out")
    after=$(awk -v t="$clicked" -v e="$ended" '$2 == "input" && $NF > t && $NF <= e { n++ } END { print n + 0 }' "$out/desk.out")
    echo "measure: close during the search, $moment in the pass: $((ended - clicked)) ms from the click to the" \
         "program's end (exit $exit_code); the click came $((clicked - opened_at)) ms after input $place opened," \
         "the search opened $after more input(s) of the desk and stopped at input $stopped of $ports"
    check "... with exit code 0" is_eq "$exit_code" 0
    check "... within the close handler's $CLOSE_BOUND_MS ms" is_le "$((ended - clicked))" "$CLOSE_BOUND_MS"
}

need "Xvfb is up" start_display || { summary; exit 1; }
xdotool - < "$pipes/clicks" > "$out/xdotool.out" 2>&1 &
clicker_pid=$!
exec 4> "$pipes/clicks"

"$desk_tool" "$ports" > "$pipes/desk" 2> "$out/desk.err" &
desk_pid=$!
exec 3< "$pipes/desk"
: > "$out/desk.out"
desk_ready() {
    read_desk && [[ $line == "desk: ready at "* ]]
}

if need "the desk of $ports ports comes up" desk_ready; then
    check "every port of the desk is there for input and output" \
        is_eq "$(aconnect -i | grep -c "'Port Desk [0-9]* *'")/$(aconnect -o | grep -c "'Port Desk [0-9]* *'")" "$ports/$ports"
    echo "measure: the program's search has $(aconnect -i | grep -c "^ *[0-9]* '") input(s) to go through, $ports of them on the desk"
    clock
    started=$now
    close_at early "$EARLY"
    close_at middle "$MIDDLE"
    close_at late "$LATE"
    clock
    echo "measure: three closes during the search in $(( (now - started) / 1000 )) s"
fi
kill -TERM "$desk_pid" 2> /dev/null
while read_desk; do :; done
wait "$desk_pid"
check "the desk ended cleanly" is_eq "$?" 0
cat "$out/desk.err"
exec 4>&-
wait "$clicker_pid"
kill "$xvfb_pid" 2> /dev/null
rm -rf "$pipes"
summary
