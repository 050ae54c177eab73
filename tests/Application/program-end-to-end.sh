#!/usr/bin/env bash
# The delay program's test build, on its simulated pedal, in a real window:
# program-end-to-end.sh PROGRAM VOXCARD_SOURCE OUT_DIR
# Screenshots go to OUT_DIR (and to $FLUXWRIGHT_SHOTS_DIR when it is set).
set -uo pipefail
program=$1 voxcard_source=$2 out=$3
here=$(dirname "$0")
source "$here/gui-helpers.sh"
mkdir -p "$out"
rm -f "$out"/*.txt "$out"/*.png

title="Retrovane Delay Voxcard: Kelstad KBexDelay"
toggle="F0 00 20 1F 00 67 16 F7"
# A Voxcard message: the protocol's header, any model id, command 02.
voxcard_message='^F0 00 20 1F 00 [0-9A-F][0-9A-F] 02 '

# The delay build's Voxcard as one report line, from the image's source.
voxcard=$(sed -n '/code\[/,/};/p' "$voxcard_source" | grep -o '0x[0-9a-f][0-9a-f]' |
          sed 's/0x//' | tr 'a-f' 'A-F' | paste -sd' ')
[ "$(wc -w <<<"$voxcard")" -eq 456 ] || fail "could not read the Voxcard image"

trap kill_launched EXIT

# A close may take as long as the close handler waits for an upload to stop,
# 5 s, and no longer; how long it took is printed.
close_bound_ms=5000
# A slow pedal's send in scenario 3, long enough to close the window in it.
send_ms=2000

keep_shot() {
    [ -n "${FLUXWRIGHT_SHOTS_DIR:-}" ] && mkdir -p "$FLUXWRIGHT_SHOTS_DIR" && cp "$1" "$FLUXWRIGHT_SHOTS_DIR/"
    return 0
}

count_lines() { grep -cxF "$2" "$1" 2>/dev/null || true; }

wait_line() {   # FILE LINE MS
    local start; start=$(now_ms)
    while (( $(now_ms) - start < $3 )); do
        [ "$(count_lines "$1" "$2")" -ge 1 ] && return 0
        sleep 0.02
    done
    return 1
}

# wait_ready MS: polls screenshots until the Upload button's text is red;
# the button turned red after NOT_READY_AT and before READY_AT (ms clock, the
# moments those screenshots were begun).
wait_ready() {
    local start t; start=$(now_ms); NOT_READY_AT=$start
    while (( $(now_ms) - start < $1 )); do
        t=$(now_ms)
        shot "$out/poll.png"
        if [ "$(upload_red "$out/poll.png")" -gt 20 ]; then READY_AT=$t; return 0; fi
        NOT_READY_AT=$t
    done
    return 1
}

echo "1. The pedal is plugged in, answering as model 111"
report="$out/pedal-111.txt"
plugged="$out/pedal-plugged"
rm -f "$plugged"
launch "$title" "$program" --pedal-model=111 --pedal-plugged-while="$plugged" --pedal-report="$report"
win=$WIN
geometry "$win"
[ "$(xdotool getwindowname "$win")" = "$title" ] || fail "title is '$(xdotool getwindowname "$win")'"
[ "$W"x"$H" = 500x230 ] || fail "main window is ${W}x$H"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
[ "$X,$Y" = "$(( (screen_w - 500) / 2 )),$(( (screen_h - 230) / 2 ))" ] || fail "main window at $X,$Y is not centred on $screen_w x $screen_h"
note "window $W x $H at $X,$Y (centred): $title"

sleep 0.3
shot "$out/before.png"
[ ! -s "$report" ] || fail "the pedal received something before it was plugged in"
[ "$(upload_red "$out/before.png")" -eq 0 ] || fail "Upload button ready before the pedal appeared"
crop "$out/before.png" "$out/main-not-connected.png" 500 230 "$X" "$Y"; keep_shot "$out/main-not-connected.png"

touch "$plugged"
appeared=$(now_ms)
wait_ready 20000 || fail "Upload button never became ready"
note "Upload ready between $(( NOT_READY_AT - appeared )) and $(( READY_AT - appeared )) ms after the pedal was plugged in (screenshots)"
[ "$(count_lines "$report" "F0 00 20 1F 00 6F 03 F7")" -ge 1 ] || fail "the link never asked the pedal as 111"
crop "$out/poll.png" "$out/main-ready.png" 500 230 "$X" "$Y"; keep_shot "$out/main-ready.png"

click_panel 75 112
wait_line "$report" "$voxcard" 10000 || fail "the pedal did not receive the Voxcard"
sleep 0.3
[ "$(count_lines "$report" "$voxcard")" -eq 1 ] || fail "the Voxcard arrived $(count_lines "$report" "$voxcard") times"
# ... and no other Voxcard message came with it, whole or broken.
voxcards=$(grep -c "$voxcard_message" "$report")
[ "$voxcards" -eq 1 ] || fail "the pedal received $voxcards Voxcard messages for one upload"
shot "$out/busy.png"
[ "$(upload_red "$out/busy.png")" -eq 0 ] || fail "Upload button still enabled after the upload"
crop "$out/busy.png" "$out/main-uploaded.png" 500 230 "$X" "$Y"; keep_shot "$out/main-uploaded.png"
note "the pedal received the 456-byte Voxcard exactly once"

click_panel 185 112
wait_line "$report" "$toggle" 10000 || fail "A / B sent no toggle message with id 103"
note "A / B sent $toggle"
[ "$(grep -c '^F0 00 20 1F 00 .. 16 F7$' "$report")" -eq 1 ] || fail "toggle messages: $(grep -c ' 16 F7$' "$report")"
shot "$out/after-ab.png"
[ "$(upload_red "$out/after-ab.png")" -gt 20 ] || fail "A / B did not make the Upload button ready again"

click_panel 30 178
help=$(wait_window "Voxcard Upload Help" 10000) || fail "Help opened no window"
geometry "$help"; [ "$W"x"$H" = 700x250 ] || fail "help window is ${W}x$H"
sleep 0.3; shot "$out/help-screen.png"
crop "$out/help-screen.png" "$out/help-window.png" 700 250 "$X" "$Y"; keep_shot "$out/help-window.png"
note "help window $W x $H at $X,$Y"
# The help window lies over the main window's Help button; its own close
# button hides it.
click_close
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name 'Voxcard Upload Help' 2>/dev/null)" ] || fail "the help window's close button left it open"
kill -0 "$PID" || fail "closing the help window ended the program"
geometry "$win"

click_close
wait_exit "$PID" "$close_bound_ms" || fail "program still running ${EXIT_MS} ms after its close button"
[ "$RC" -eq 0 ] || fail "program ended with $RC"
note "closed ${EXIT_MS} ms after the click"

echo "2. A pedal with firmware -1 opens the update window"
launch "$title" "$program" --pedal-firmware=-1
win=$WIN
geometry "$win"
update=$(wait_window "Update of firmware is required" 10000) || fail "no firmware-update window"
geometry "$update"
[ "$W"x"$H" = 380x180 ] || fail "update window is ${W}x$H"
sleep 0.3; shot "$out/update-screen.png"
crop "$out/update-screen.png" "$out/update-window.png" 380 180 "$X" "$Y"; keep_shot "$out/update-window.png"
note "update window $W x $H at $X,$Y"
geometry "$win"
[ "$(upload_red "$out/update-screen.png")" -eq 0 ] || fail "Upload button ready despite old firmware"
click_close
wait_exit "$PID" "$close_bound_ms" || fail "program still running ${EXIT_MS} ms after its close button"
[ "$RC" -eq 0 ] || fail "program ended with $RC"
note "closed ${EXIT_MS} ms after the click"

echo "3. Closing during an upload"
report="$out/close-during-upload.txt"
launch "$title" "$program" --pedal-send-delay-ms="$send_ms" --pedal-report="$report"
win=$WIN
geometry "$win"
wait_ready 20000 || fail "Upload button never became ready"
click_panel 75 112
# The button goes grey when the upload begins; the send then takes a while
# longer, which leaves room for a busy machine to click the close in it.
start=$(now_ms)
until shot "$out/sending.png"; [ "$(upload_red "$out/sending.png")" -eq 0 ]; do
    (( $(now_ms) - start < 10000 )) || fail "the upload did not begin"
done
[ "$(count_lines "$report" "$voxcard")" -eq 0 ] || fail "the send was over before the close"
click_close
wait_exit "$PID" "$close_bound_ms" || fail "program still running ${EXIT_MS} ms after its close button"
[ "$RC" -eq 0 ] || fail "program ended with $RC"
note "closed ${EXIT_MS} ms after the click, during a $send_ms ms send"
[ "$(count_lines "$report" "$voxcard")" -eq 1 ] || fail "the Voxcard being sent did not arrive whole"

echo "PASS"
