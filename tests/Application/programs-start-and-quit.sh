#!/usr/bin/env bash
# Each program starts in a real window with its own title, size and product
# picture, and ends on its close button:
# programs-start-and-quit.sh PICTURES_DIR OUT_DIR PROGRAM...
# Screenshots go to OUT_DIR (and to $FLUXWRIGHT_SHOTS_DIR when it is set).
set -uo pipefail
pictures=$1 out=$2; shift 2
here=$(dirname "$0")
source "$here/gui-helpers.sh"
mkdir -p "$out"
trap kill_launched EXIT

# program -> title and picture
declare -A titles=(
    [RetrovaneVoxcard]="Retrovane Delay Voxcard: Kelstad KBexDelay"
    [RetrovaneVoxcardMac]="Retrovane Delay Voxcard: Kelstad KBexDelay"
    [LumiflexVoxcard]="Lumiflex Chorus Voxcard: Kelstad KRioChorus"
    [GrandVaultVoxcard]="Grand Vault Voxcard: Kelstad KBexReverb"
    [QuaverlyVoxcard]="Quaverly vibrato Voxcard: Kelstad KJoryVibrato"
    [SwirlixVoxcard]="Swirlix Flanger Voxcard: Kelstad KRioFlanger"
)
declare -A picture_of=(
    [RetrovaneVoxcard]=rv_download_ui.jpg
    [RetrovaneVoxcardMac]=rv_download_ui.jpg
    [LumiflexVoxcard]=lmx_download_ui.jpg
    [GrandVaultVoxcard]=gvt_download_ui.jpg
    [QuaverlyVoxcard]=qvy_download_ui.jpg
    [SwirlixVoxcard]=swx_download_ui.jpg
)

# An area of the panel that no control covers: 240 x 110 at panel (240, 80).
# The panel is 492 x 196 and draws the 500 x 200 picture at (-4, -2), so this
# is the picture's area at (244, 82).
area_w=240 area_h=110 area_x=240 area_y=80
pic_x=$(( area_x + 4 )) pic_y=$(( area_y + 2 ))

rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'; }

for program in "$@"; do
    name=$(basename "$program")
    title=${titles[$name]:-}
    [ -n "$title" ] || fail "no expectations for $name"
    echo "$name"

    LAUNCH_STDERR="$out/$name.stderr" launch "$title" "$program"
    geometry "$WIN"
    [ "$(xdotool getwindowname "$WIN")" = "$title" ] || fail "title is '$(xdotool getwindowname "$WIN")'"
    [ "$W"x"$H" = 500x230 ] || fail "window is ${W}x$H"
    note "$W x $H at $X,$Y: $title"

    sleep 0.5
    shot "$out/screen.png"
    crop "$out/screen.png" "$out/$name.png" 500 230 "$X" "$Y"
    [ -n "${FLUXWRIGHT_SHOTS_DIR:-}" ] && mkdir -p "$FLUXWRIGHT_SHOTS_DIR" && cp "$out/$name.png" "$FLUXWRIGHT_SHOTS_DIR/"
    crop "$out/screen.png" "$out/area.png" $area_w $area_h "$(panel_x $area_x)" "$(panel_y $area_y)"

    # Its own picture matches; every other family's does not.
    for file in "$pictures"/*.jpg; do
        convert "$file" -crop ${area_w}x${area_h}+${pic_x}+${pic_y} +repage "$out/expected.png"
        d=$(rmse "$out/area.png" "$out/expected.png")
        if [ "$(basename "$file")" = "${picture_of[$name]}" ]; then
            awk -v d="$d" 'BEGIN { exit !(d < 0.02) }' || fail "shows not its picture $(basename "$file") (RMSE $d)"
            note "its picture $(basename "$file"): RMSE $d"
        else
            awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' || fail "looks like $(basename "$file") (RMSE $d)"
        fi
    done

    # A close may take as long as the close handler waits for an upload to
    # stop, 5 s; a longer one is told apart from a program that never ends.
    click_close
    if ! wait_exit "$PID" 5000; then
        shot "$out/not-closed.png"
        wait_exit "$PID" 10000 && fail "$name ended only $(( 5000 + EXIT_MS )) ms after its close button"
        fail "$name still running 15 s after its close button"
    fi
    [ "$RC" -eq 0 ] || fail "$name ended with $RC"
    note "ended ${EXIT_MS} ms after its close button"

    # Nothing on the terminal: on a machine without a MIDI sequencer the
    # port enumeration's complaints are silenced.
    [ ! -s "$out/$name.stderr" ] || fail "$name printed: $(head -3 "$out/$name.stderr")"
done
echo PASS
