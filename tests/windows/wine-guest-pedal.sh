#!/bin/sh
# The Windows delay program under Wine against the simulated pedal on a real
# ALSA sequencer, inside the guest (tests/e2e/guest/run-in-guest.sh). Wine's
# MIDI driver shows the sequencer's ports to the program as WinMM devices.
#
# usage: wine-guest-pedal.sh PROGRAM.exe SIMULATOR BUILD_FACTS WINEPREFIX RESULTS_DIR
#
#   PROGRAM.exe  RetrovaneVoxcard.exe
#   SIMULATOR    the pedal simulator (a Linux program)
#   BUILD_FACTS  the tool that prints the delay build's Voxcard image, model
#                id and the model ids its pedal search asks for
#   WINEPREFIX   a prefix prepared on the host (scripts/prepare-wine-prefix);
#                the guest writes to it only in its RAM overlay
#   RESULTS_DIR  where logs and screenshots are left (shared read-write)
#
# The run is judged by what the pedal received and by what the program shows
# and does, never by Wine's exit code: Wine 8.0 crashes in its own MIDI
# thread after a program that used MIDI has shut down.
#
# What the program is expected to be, read from outside only: one window
# titled "Retrovane Delay Voxcard: Kelstad KBexDelay", 500 x 230 pixels with
# its own 26-pixel title bar below a 4-pixel border and the close button at
# x 468..491, y 4..30; on its panel (at x 4, y 30) the Upload button at x
# 10..140, y 85..140 whose text turns red when it is ready, and "A / B" at
# x 150..220, y 85..140.
program_exe=$1
simulator=$2
facts_tool=$3
export WINEPREFIX=$4
out=$5/wine-pedal
mkdir -p "$out"
. "$(dirname "$0")/../e2e/scenarios/common.sh"
. "$(dirname "$0")/../e2e/scenarios/desktop.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

TITLE="Retrovane Delay Voxcard: Kelstad KBexDelay"
PANEL_X=4 PANEL_Y=30
UPLOAD_X=75 UPLOAD_Y=112
AB_X=185 AB_Y=112
TEXT_X=16 TEXT_Y=91 TEXT_W=118 TEXT_H=43
RED_ENOUGH=30
# The first Wine start in the emulated guest takes 33-45 s to its first paint.
WINDOW_TIMEOUT_S=150

is_eq() { [ "$1" = "$2" ]; }
is_lt() { [ "$1" -lt "$2" ]; }
count_of() { grep -cxF -- "$2" "$1" 2>/dev/null || true; }

# A check that the rest of the run depends on.
need() {
    _failed_before=$failed
    check "$@"
    [ "$failed" = "$_failed_before" ]
}

facts=$("$facts_tool")
image=$(echo "$facts" | sed -n 's/^image //p')
model_id=$(echo "$facts" | sed -n 's/^model-id //p')
known_ids=$(echo "$facts" | sed -n 's/^known-ids //p')
ab_message="F0 00 20 1F 00 $(printf '%02X' "$model_id") 16 F7"
image_length=$(echo "$image" | awk '{ print NF }')
echo "build: model id $model_id, search ids $known_ids, Voxcard of $image_length bytes, A / B $ab_message"

# In place of the display helpers' find_window: Wine also makes an invisible
# 1x1 window of the same name, only a visible one counts, and the first start
# is slow.
find_window() {
    _deadline=$(( $(now_ms) + WINDOW_TIMEOUT_S * 1000 ))
    while [ "$(now_ms)" -lt "$_deadline" ]; do
        kill -0 "$program_pid" 2>/dev/null || return 1
        window=$(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -n 1)
        if [ -n "$window" ]; then
            eval "$(xdotool getwindowgeometry --shell "$window")"
            window_x=$X window_y=$Y window_w=$WIDTH window_h=$HEIGHT
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# The program shows its window first and sizes and centres it a moment
# later, so the size is read again until it settles or 10 s have passed.
window_is_500_by_230() {
    _deadline=$(( $(now_ms) + 10000 ))
    while [ "${window_w}x${window_h}" != "500x230" ] && [ "$(now_ms)" -lt "$_deadline" ]; do
        sleep 0.2
        eval "$(xdotool getwindowgeometry --shell "$window")"
        window_x=$X window_y=$Y window_w=$WIDTH window_h=$HEIGHT
    done
    [ "${window_w}x${window_h}" = "500x230" ]
}

# Painted: the window shows more than one colour.
wait_for_paint() {
    _deadline=$(( $(now_ms) + WINDOW_TIMEOUT_S * 1000 ))
    while [ "$(now_ms)" -lt "$_deadline" ]; do
        if [ "$(import -window "$window" -format '%k' info: 2>/dev/null)" -gt 1 ] 2>/dev/null; then
            painted_at=$(now_ms)
            return 0
        fi
        sleep 0.2
    done
    return 1
}

click_panel() {
    xdotool mousemove --sync $((window_x + PANEL_X + $1)) $((window_y + PANEL_Y + $2)) click 1
}

# glide_panel X0 Y0 X1 Y1: moves the pointer from one panel point to another
# in ten steps, as a hand does, rather than jumping. One xdotool makes all the
# steps, as starting it ten times takes seconds in the emulated guest.
glide_panel() {
    _moves=
    for _step in 1 2 3 4 5 6 7 8 9 10; do
        _moves="$_moves mousemove --sync $((window_x + PANEL_X + $1 + ($3 - $1) * _step / 10))"
        _moves="$_moves $((window_y + PANEL_Y + $2 + ($4 - $2) * _step / 10)) sleep 0.03"
    done
    xdotool $_moves
}

# When the pedal received the first A / B, on its clock (the same as now_ms).
ab_received_at() {
    sed -n "s/.*received $(echo "$ab_message" | awk '{ print NF }') bytes, command $(echo "$ab_message" | awk '{ print $7 }'), at \([0-9]*\)\$/\1/p" \
        "$out/pedal.out" | head -n 1
}

# A tip is a window of its own, named "tooltip".
wait_for_tip() {
    _deadline=$(( $(now_ms) + $1 * 1000 ))
    until xdotool search --onlyvisible --name '^tooltip$' > /dev/null 2>&1; do
        [ "$(now_ms)" -lt "$_deadline" ] || return 1
        sleep 0.1
    done
}

red_upload_pixels() {
    import -window root -crop "${TEXT_W}x${TEXT_H}+$((window_x + PANEL_X + TEXT_X))+$((window_y + PANEL_Y + TEXT_Y))" \
        txt:- 2>/dev/null | awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 < 80 && $5 < 80 { n++ } END { print n + 0 }'
}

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

window_gone() {
    ! xdotool search --onlyvisible --name "^$TITLE\$" > /dev/null 2>&1
}

wait_window_gone() {
    _deadline=$(( $(now_ms) + $1 * 1000 ))
    until window_gone; do
        [ "$(now_ms)" -lt "$_deadline" ] || return 1
        sleep 0.1
    done
    gone_at=$(now_ms)
}

pedal_verdict_clean() {
    [ "$pedal_verdict" = 0 ] && [ -s "$out/pedal.log" ]
}

stop_all() {
    for pid in ${program_pid:-} ${pedal_pid:-} ${xvfb_pid:-}; do
        kill -KILL "$pid" 2>/dev/null
    done
    wineserver -k 2>/dev/null
}

run() {
    need "Xvfb is up" start_display || return

    # A program on the read-write share would crash at start, so it runs
    # from the guest's own memory.
    mkdir -p /tmp/wine-program
    cp "$program_exe" /tmp/wine-program/
    exe=/tmp/wine-program/$(basename "$program_exe")

    # Wine reads the sequencer's port list when its MIDI driver loads, so
    # the pedal is up before the program starts.
    "$simulator" --ids "$known_ids" --firmware 2000 --idle 600 --log "$out/pedal.log" \
        > "$out/pedal.out" 2> "$out/pedal.err" &
    pedal_pid=$!
    need "the pedal comes up" wait_for_line "$out/pedal.out" "ready at" 10 || return
    pedal_ready=$(sed -n 's/^pedal: ready at \([0-9]*\):.*/\1/p' "$out/pedal.out")
    aconnect -l > "$out/ports.txt" 2>&1

    wine "$exe" > "$out/program.out" 2>&1 &
    program_pid=$!
    program_started=$(now_ms)
    need "the main window appears with its title" find_window || return
    window_at=$(now_ms)
    check "... at 500 x 230" window_is_500_by_230
    need "... and is painted" wait_for_paint || return
    echo "measure: wine start -> window $((window_at - program_started)) ms, -> first paint $((painted_at - program_started)) ms"

    need "the program finds the pedal: Upload becomes ready" wait_upload_ready 120 || { screenshot not-ready; return; }
    first_answer=$(sed -n 's/.*answered version request.* at \([0-9]*\)$/\1/p' "$out/pedal.out" | head -n 1)
    echo "measure: pedal ports up -> first answer $((${first_answer:-0} - pedal_ready)) ms," \
         "-> Upload ready $((ready_at - pedal_ready)) ms (the program started $((program_started - pedal_ready)) ms after the ports;" \
         "first answer $((${first_answer:-0} - painted_at)) ms after the first paint, Upload ready $((ready_at - painted_at)) ms after it)"
    screenshot main-ready

    clicked=$(now_ms)
    click_panel "$UPLOAD_X" "$UPLOAD_Y"
    need "Upload sends the Voxcard to the pedal" \
        wait_for_line "$out/pedal.out" "received $image_length bytes, command 02" 30 || return
    received=$(sed -n "s/.*received $image_length bytes, command 02, at \([0-9]*\)$/\1/p" "$out/pedal.out" | head -n 1)
    echo "measure: upload from the click to the pedal's whole Voxcard: $((received - clicked)) ms"
    sleep 2
    screenshot main-uploaded
    check "the pedal received exactly the built-in Voxcard, once" is_eq "$(count_of "$out/pedal.log" "$image")" 1

    # As a user does it: the pointer rests on Upload until its tip shows,
    # then glides to "A / B" and clicks there. The tip appears only away
    # from the spot of the last click, so the pointer first moves a little.
    rested=$(now_ms)
    xdotool mousemove --sync $((window_x + PANEL_X + UPLOAD_X + 4)) $((window_y + PANEL_Y + UPLOAD_Y))
    check "resting on Upload shows its tip" wait_for_tip 10
    tipped=$(now_ms)
    screenshot upload-tip
    glide_panel "$((UPLOAD_X + 4))" "$UPLOAD_Y" "$AB_X" "$AB_Y"
    glided=$(now_ms)
    xdotool click 1
    if need "A / B, reached by gliding from Upload's tip, sends the toggle message to the pedal" \
        wait_for_line "$out/pedal.log" "^$ab_message\$" 10; then
        echo "measure: rest on Upload -> tip $((tipped - rested)) ms, glide $((glided - tipped)) ms," \
             "click -> A / B at the pedal $(( $(ab_received_at) - glided )) ms"
    else
        screenshot ab-not-sent
    fi
    sleep 1
    check "... exactly once" is_eq "$(count_of "$out/pedal.log" "$ab_message")" 1
    check "the Upload button is ready again after A / B" wait_upload_ready 10

    closed=$(now_ms)
    xdotool mousemove --sync $((window_x + CLOSE_WX)) $((window_y + CLOSE_WY)) click 1
    need "the close button closes the window" wait_window_gone 15 &&
        echo "measure: close click -> window gone $((gone_at - closed)) ms"
    # Wine's own exit follows; its status says nothing about the program.
    if wait_for_exit "$program_pid" 15; then
        echo "the program's Wine process ended with status $exit_code (not judged)"
    else
        echo "the program's Wine process was still there 15 s after the window closed (not judged)"
    fi
    program_pid=

    kill -TERM "$pedal_pid"
    wait_for_exit "$pedal_pid" 10
    pedal_verdict=$exit_code
    pedal_pid=
    cat "$out/pedal.err"
    check "the pedal found everything the program sent well-formed" pedal_verdict_clean
    check "the pedal received nothing but version requests, the Voxcard and A / B" \
        sh -c "! grep -vxF -e '$image' -e '$ab_message' '$out/pedal.log' | grep -qv '^F0 00 20 1F 00 .. 03 F7\$'"
}

run
stop_all
summary
