#!/bin/sh
# The shipped RetrovaneVoxcard against the simulated pedal on a real
# sequencer, inside the guest, driven from outside only: X clicks, the
# pedal's log and stdout, an independent witness of the traffic, screenshots
# and the sequencer's own client list.
#
# usage: program.sh PROGRAM SIMULATOR BUILD_FACTS RESULTS_DIR
#
#   PROGRAM      the RetrovaneVoxcard binary
#   SIMULATOR    the pedal simulator
#   BUILD_FACTS  the tool that prints the Retrovane build's Voxcard image,
#                model id and the model ids its pedal search asks for
#   RESULTS_DIR  where logs and screenshots are left
#
# What the program is expected to be (read from outside, never from its
# internals):
#   - one main window whose title contains "Voxcard: ", 500 x 230 pixels
#     including its own title bar (26 pixels, below a 4-pixel border) with
#     the close button at x 468..491, y 4..30 of the window;
#   - on its content panel (at x 4, y 30 of the window) the Upload button
#     at x 10..140, y 85..140, whose text turns red when it is ready, and
#     "A / B" at x 150..220, y 85..140;
#   - a window titled " Update of firmware is required " for firmware -1.
#
# The witness: the framework opens the program's sequencer ports without
# letting other clients subscribe to them, so a tool cannot listen on the
# program's output port directly. In scenario 1 the pedal is therefore
# reachable only through the kernel's "Midi Through" port (the simulator's
# --behind): the program's messages go to Midi Through, and Midi Through
# hands each of them to the pedal and to aseqdump alike.
program=$1
simulator=$2
facts_tool=$3
out=$4/program
mkdir -p "$out"
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/desktop.sh"

# -------------------------------------------------------------- constants
PANEL_X=4
PANEL_Y=30
UPLOAD_X=75 UPLOAD_Y=112          # centre of the Upload button, on the panel
AB_X=185 AB_Y=112                 # centre of "A / B", on the panel
# The Upload button less a 6-pixel margin: its text and nothing else.
TEXT_X=16 TEXT_Y=91 TEXT_W=118 TEXT_H=43
RED_ENOUGH=30                     # pixels of red text that make it "Upload" in red
CLOSE_BOUND_MS=5000               # the close handler's longest wait for an upload
PEDAL="Korvane Pedal"

facts=$("$facts_tool")
image=$(echo "$facts" | sed -n 's/^image //p')
model_id=$(echo "$facts" | sed -n 's/^model-id //p')
known_ids=$(echo "$facts" | sed -n 's/^known-ids //p')
ab_message="F0 00 20 1F 00 $(printf '%02X' "$model_id") 16 F7"
image_length=$(echo "$image" | awk '{ print NF }')
echo "build: model id $model_id, search ids $known_ids, Voxcard of $image_length bytes"

is_eq() { [ "$1" = "$2" ]; }
is_le() { [ "$1" -le "$2" ]; }
is_lt() { [ "$1" -lt "$2" ]; }
has() { grep -q -- "$2" "$1"; }

# How many lines of a hex log are exactly the given message.
count_of() {
    grep -cxF -- "$2" "$1" 2>/dev/null || true
}

# --------------------------------------------------------------- display
click_panel() {
    click_window $((PANEL_X + $1)) $((PANEL_Y + $2))
}

# Red pixels in the Upload button's text area.
red_upload_pixels() {
    import -window root -crop "${TEXT_W}x${TEXT_H}+$((window_x + PANEL_X + TEXT_X))+$((window_y + PANEL_Y + TEXT_Y))" \
        txt:- 2>/dev/null | awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 < 80 && $5 < 80 { n++ } END { print n + 0 }'
}

# Waits until the Upload button reads "Upload" in red; leaves the time.
wait_upload_ready() {
    _deadline=$(( $(now_ms) + $1 * 1000 ))
    while [ "$(now_ms)" -lt "$_deadline" ]; do
        if [ "$(red_upload_pixels)" -ge "$RED_ENOUGH" ]; then
            ready_at=$(now_ms)
            return 0
        fi
    done
    return 1
}

# --------------------------------------------------------------- program
start_program() {
    "$program" > "$out/$1.out" 2>&1 &
    program_pid=$!
    program_started=$(now_ms)
}

# The sections of "aconnect -l" for the program's sequencer clients. The
# framework may close its client while no port is open and open a new one
# later, so the client number is never kept.
# The sequencer records the thread that opened a client, so the program's
# clients are those whose pid is one of its threads.
program_ports() {
    _threads=" $(ls "/proc/$program_pid/task" 2>/dev/null | tr '\n' ' ') "
    aconnect -l 2>/dev/null | awk -v threads="$_threads" '
        /^client / { inside = 0
                     if (match($0, /pid=[0-9]+\]/)) inside = index(threads, " " substr($0, RSTART + 4, RLENGTH - 5) " ") > 0 }
        inside'
}

wait_program_client() {
    _deadline=$(( $(now_ms) + 20000 ))
    while [ "$(now_ms)" -lt "$_deadline" ]; do
        [ -n "$(program_ports)" ] && return 0
        sleep 0.1
    done
    return 1
}

# Samples the sequencer's client list every few milliseconds, each sample
# headed by its time, so the ports the program probed can be counted
# afterwards. Reading the kernel's list is quick enough to see each port the
# program probes; the program's clients are told apart by their name.
start_port_sampler() {
    program_client_name=$(program_ports | sed -n "s/^client [0-9]*: '\(.*\)' \[.*/\1/p" | head -n 1)
    (
        while kill -0 "$program_pid" 2>/dev/null; do
            echo "T $(now_ms)"
            cat /proc/asound/seq/clients
            sleep 0.01
        done
    ) > "$out/$1" 2>/dev/null &
    sampler_pid=$!
}

# Distinct ports the program sent to or listened on before a time.
probed_before() {
    awk -v t="$2" -v what="$3" -v name="\"$program_client_name\"" '
        $1 == "T" { if ($2 > t) exit; next }
        /^Client +[0-9]+ :/ { inside = index($0, name) > 0; next }
        inside && $0 ~ what { sub(/.*: /, ""); n = split($0, p, ", "); for (i = 1; i <= n; i++) seen[p[i]] = 1 }
        END { for (k in seen) c++; print c + 0 }' "$1"
}

cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# ----------------------------------------------------------------- pedal
start_pedal() {
    if [ "$3" = through ]; then
        set -- "$1" "$2" --behind "Midi Through:0"
    else
        set -- "$1" "$2"
    fi
    _name=$1
    _firmware=$2
    shift 2
    "$simulator" --ids "$known_ids" --firmware "$_firmware" --idle 300 --log "$out/$_name.log" "$@" \
        > "$out/$_name.out" 2> "$out/$_name.err" &
    pedal_pid=$!
    wait_for_line "$out/$_name.out" "ready at" 30 || return 1
    pedal_ready=$(sed -n 's/^pedal: ready at \([0-9]*\):.*/\1/p' "$out/$_name.out")
    pedal_client=$(sed -n 's/.*: client \([0-9]*\) .*/\1/p' "$out/$_name.out")
}

stop_pedal() {
    kill -TERM "$pedal_pid"
    wait_for_exit "$pedal_pid" 10
    pedal_verdict=$exit_code
    cat "$out/$1.err"
}

# The witness's SysEx events, put together into whole messages, one hex line each.
witness_messages() {
    awk '/System exclusive/ { sub(/.*System exclusive +/, ""); m = (m == "" ? $0 : m " " $0)
                              if ($NF == "F7") { print m; m = "" } }' "$out/witness.txt"
}

# Ends what a scenario left running, so that the next one starts clean (the
# program allows one running instance only).
end_scenario() {
    for pid in ${program_pid:-} ${pedal_pid:-} ${sampler_pid:-} ${witness_pid:-}; do
        kill -TERM "$pid" 2>/dev/null
    done
    sleep 1
    for pid in ${program_pid:-} ${pedal_pid:-} ${sampler_pid:-} ${witness_pid:-}; do
        kill -KILL "$pid" 2>/dev/null
    done
    program_pid= pedal_pid= sampler_pid= witness_pid=
}

# A clean verdict of a pedal that did receive something.
pedal_saw_only_good() {
    [ "$pedal_verdict" = 0 ] && [ -s "$out/$1.log" ]
}

# ========================================= scenario 1: upload and the rest
upload_scenario() {
    echo "--- scenario 1: upload, A / B, the pedal unplugged and back, close during an upload"
    aseqdump -p "Midi Through:0" > "$out/witness.txt" 2>&1 &
    witness_pid=$!

    start_program program-1
    need "the main window appears" find_window "Voxcard: " 60 || return
    need "the program opens a sequencer client" wait_program_client || return
    start_port_sampler ports-1.txt
    check "without a pedal the Upload button is not ready" is_lt "$(red_upload_pixels)" "$RED_ENOUGH"
    screenshot main-not-connected

    need "the pedal comes up behind Midi Through" start_pedal pedal-1 2000 through || return
    need "the Upload button becomes ready" wait_upload_ready 60 || return
    first_answer=$(sed -n 's/.*with firmware .* at \([0-9]*\)$/\1/p' "$out/pedal-1.out" | head -n 1)
    echo "measure: pedal ports up -> Upload ready: $((ready_at - pedal_ready)) ms" \
         "(first answer after $((${first_answer:-$pedal_ready} - pedal_ready)) ms;" \
         "a screenshot takes about a second, so the ready time is late by up to that);" \
         "before it the program sent to $(probed_before "$out/ports-1.txt" "$ready_at" "Connecting To") output port(s)" \
         "and listened on $(probed_before "$out/ports-1.txt" "$ready_at" "Connected From") input port(s)"
    screenshot main-ready

    ticks_before=$(cpu_ticks "$program_pid")
    sleep 5
    ticks_after=$(cpu_ticks "$program_pid")
    echo "measure: CPU of the program while connected and idle for 5 s:" \
         "$(( (ticks_after - ticks_before) * 100 / ($(getconf CLK_TCK) * 5) )) % of one processor"

    clicked=$(now_ms)
    click_panel "$UPLOAD_X" "$UPLOAD_Y"
    need "Upload sends the Voxcard to the pedal" \
        wait_for_line "$out/pedal-1.out" "received $image_length bytes, command 02" 10 || return
    received=$(sed -n "s/.*received $image_length bytes, command 02, at \([0-9]*\)$/\1/p" "$out/pedal-1.out" | head -n 1)
    echo "measure: upload wall time from the click to the pedal's whole Voxcard: $((received - clicked)) ms"
    sleep 1
    screenshot main-uploaded
    check "the pedal received exactly the built-in image, once" is_eq "$(count_of "$out/pedal-1.log" "$image")" 1
    witness_messages > "$out/witness.log"
    check "the witness saw exactly the built-in image, once" is_eq "$(count_of "$out/witness.log" "$image")" 1

    click_panel "$AB_X" "$AB_Y"
    check "A / B sends the toggle message to the pedal" wait_for_line "$out/pedal-1.log" "^$ab_message\$" 10
    witness_messages > "$out/witness.log"
    check "... and the witness saw it" is_eq "$(count_of "$out/witness.log" "$ab_message")" 1

    stop_pedal pedal-1
    check "the pedal found everything the program sent well-formed" pedal_saw_only_good pedal-1
    check "the pedal's ports are gone" sh -c "! aconnect -o | grep -q '$PEDAL'"

    need "the pedal comes back" start_pedal pedal-2 2000 through || return
    need "the program probes again and the pedal answers" \
        wait_for_line "$out/pedal-2.out" "answered version request" 60 || return
    # "A / B" is only sent while the program is connected; it also re-enables Upload.
    _deadline=$(( $(now_ms) + 30000 ))
    until has "$out/pedal-2.log" "^$ab_message\$" || [ "$(now_ms)" -ge "$_deadline" ]; do
        click_panel "$AB_X" "$AB_Y"
        sleep 1
    done
    need "after reconnecting, A / B reaches the pedal" has "$out/pedal-2.log" "^$ab_message\$" || return
    click_panel "$UPLOAD_X" "$UPLOAD_Y"
    check "... and Upload sends the image again" \
        wait_for_line "$out/pedal-2.out" "received $image_length bytes, command 02" 10
    sleep 1
    check "... exactly once" is_eq "$(count_of "$out/pedal-2.log" "$image")" 1

    # Close during an upload: A / B re-enables Upload, then Upload and the
    # close button are clicked in one go.
    ab_before=$(count_of "$out/pedal-2.log" "$ab_message")
    click_panel "$AB_X" "$AB_Y"
    _deadline=$(( $(now_ms) + 10000 ))
    until [ "$(count_of "$out/pedal-2.log" "$ab_message")" -gt "$ab_before" ] || [ "$(now_ms)" -ge "$_deadline" ]; do
        sleep 0.05
    done
    check "the A / B before it arrived" is_eq "$(count_of "$out/pedal-2.log" "$ab_message")" "$((ab_before + 1))"
    xdotool mousemove --sync $((window_x + PANEL_X + UPLOAD_X)) $((window_y + PANEL_Y + UPLOAD_Y)) click 1 \
            mousemove --sync $((window_x + CLOSE_WX)) $((window_y + CLOSE_WY)) click 1
    closed=$(now_ms)
    need "closing the window during an upload ends the program" wait_for_exit "$program_pid" 10 || return
    ended=$(now_ms)
    echo "measure: close during an upload, from the click to the program's end: $((ended - closed)) ms (exit $exit_code)"
    # The close handler waits up to 5 s for the upload to stop; a close
    # that needed all of it would mean the upload did not notice.
    check "... within the $CLOSE_BOUND_MS ms the close handler may wait for the upload" is_le "$((ended - closed))" "$CLOSE_BOUND_MS"
    check "... with exit code 0" is_eq "$exit_code" 0
    program_pid=

    sleep 0.5
    stop_pedal pedal-2
    check "the pedal found everything well-formed after reconnecting" pedal_saw_only_good pedal-2
    kill "$witness_pid" 2>/dev/null
    witness_messages > "$out/witness.log"
    pedals_saw=$(( $(count_of "$out/pedal-1.log" "$image") + $(count_of "$out/pedal-2.log" "$image") ))
    check "the witness saw the image as often as the pedals did, at least twice" \
        sh -c "[ $pedals_saw -ge 2 ] && [ $(count_of "$out/witness.log" "$image") = $pedals_saw ]"
}

# ================== scenario 2: firmware -1, the pedal behind Midi Through
firmware_scenario() {
    echo "--- scenario 2: firmware -1 shows the firmware-update window; the pedal found behind the Midi Through echo"
    need "a pedal with firmware -1 comes up on its own ports" start_pedal pedal-3 -1 direct || return
    start_program program-2
    need "the main window appears" find_window "Voxcard: " 60 || return
    main_x=$window_x
    main_y=$window_y
    need "the firmware-update window shows" find_window "Update of firmware is required" 60 || return
    screenshot firmware-update
    window_x=$main_x
    window_y=$main_y
    check "... and the Upload button stays not ready" is_lt "$(red_upload_pixels)" "$RED_ENOUGH"
    check "'Midi Through' is among the ports" sh -c 'aconnect -o | grep -q "Midi Through Port-0"'
    program_ports > "$out/ports-2.txt"
    check "the program sends to the pedal's own input port" \
        grep -Eq "Connecting To: ([0-9:, ]+, )?$pedal_client:0(,|\$)" "$out/ports-2.txt"
    click_window "$CLOSE_WX" "$CLOSE_WY"
    closed=$(now_ms)
    check "the close button ends the program" wait_for_exit "$program_pid" 10
    echo "measure: close with the firmware-update window open: $(( $(now_ms) - closed )) ms (exit $exit_code)"
    program_pid=
    stop_pedal pedal-3
    check "the pedal found everything well-formed" pedal_saw_only_good pedal-3
}

need "Xvfb is up" start_display || { summary; exit 1; }
upload_scenario
end_scenario
firmware_scenario
end_scenario
kill "$xvfb_pid" 2>/dev/null
summary
