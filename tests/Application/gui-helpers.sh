# Shell helpers for the tests that drive a program in a real window on Xvfb
# with xdotool and imagemagick. Sourced, not run.
#
# A main window is 500 x 230 with the program's own title bar: a 4-pixel
# border all round, the 26-pixel title bar below the top border, and the main
# panel below that. Panel coordinates are turned into screen coordinates with
# the window's position from xdotool.

border=4
title_bar=26

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "  $*"; }
now_ms() { date +%s%3N; }

# wait_window NAME [ms]: prints the id of the first visible window whose name
# contains NAME, waiting up to ms (default 10000).
wait_window() {
    local name=$1 limit=${2:-10000} start w
    start=$(now_ms)
    while (( $(now_ms) - start < limit )); do
        w=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.05
    done
    return 1
}

# geometry WINDOW: sets X Y W H.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    X=$X; Y=$Y; W=$WIDTH; H=$HEIGHT
}

# Panel coordinates of the main window at X Y to the screen.
panel_x() { echo $(( X + border + $1 )); }
panel_y() { echo $(( Y + border + title_bar + $1 )); }

# A click at a screen point. The pointer first moves next to it, so that the
# window under it sees it arrive even when the previous click was at the
# same point of another window.
click_at() {
    xdotool mousemove "$(( $1 - 1 ))" "$2"
    xdotool mousemove "$1" "$2"
    xdotool click 1
}

# click_panel PX PY: a click at that point of the main panel.
click_panel() { click_at "$(panel_x "$1")" "$(panel_y "$2")"; }

# The main window's close button: the right end of its title bar.
click_close() { click_at $(( X + W - border - 12 )) $(( Y + border + title_bar / 2 )); }

# shot FILE: the whole screen.
shot() { import -window root "$1"; }

# crop IN OUT W H X Y
crop() { convert "$1" -crop "$3x$4+$5+$6" +repage "$2"; }

# red_pixels FILE PX PY PW PH: how many pixels of that area of the main panel
# are pure red text (a disabled button's red is paled and does not count).
red_pixels() {
    convert "$1" -crop "$4x$5+$(panel_x "$2")+$(panel_y "$3")" +repage -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '$1 >= 180 && $2 <= 90 && $3 <= 90 { n++ } END { print n + 0 }'
}

# The Upload button's rectangle in the panel.
upload_red() { red_pixels "$1" 10 85 130 55; }

# wait_exit PID MS: true if the process ends within MS; sets EXIT_MS and RC.
wait_exit() {
    local pid=$1 limit=$2 start
    start=$(now_ms)
    while kill -0 "$pid" 2>/dev/null; do
        if (( $(now_ms) - start > limit )); then
            EXIT_MS=$(( $(now_ms) - start ))
            return 1
        fi
        sleep 0.01
    done
    EXIT_MS=$(( $(now_ms) - start ))
    wait "$pid"; RC=$?
    return 0
}

# launch TITLE PROGRAM [ARGS...]: starts the program in the background and
# waits for its main window; sets PID and WIN. The programs allow one running
# instance per machine (a lock file under /var/tmp named after the
# application), and a second start ends at once with code 0: if another
# Fluxwright program is running on this machine, the start is tried again
# for up to 60 s. With LAUNCH_STDERR set, the program's error output goes to
# that file.
launch() {
    local title=$1; shift
    local tries=0 start
    while (( tries < 120 )); do
        "$@" 2>"${LAUNCH_STDERR:-/dev/stderr}" &
        PID=$!
        LAUNCHED+=("$PID")
        start=$(now_ms)
        while (( $(now_ms) - start < 15000 )); do
            WIN=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1)
            [ -n "$WIN" ] && return 0
            kill -0 "$PID" 2>/dev/null || break
            sleep 0.05
        done
        if kill -0 "$PID" 2>/dev/null; then
            fail "no window named '$title' within 15 s"
        fi
        wait "$PID"; local rc=$?
        (( rc == 0 )) || fail "$1 ended with $rc before showing its window"
        (( tries == 0 )) && note "another instance is running on this machine; waiting for it to end"
        tries=$(( tries + 1 ))
        sleep 0.5
    done
    fail "another instance kept running for 60 s"
}
LAUNCHED=()
kill_launched() { for p in "${LAUNCHED[@]}"; do kill "$p" 2>/dev/null; done; }
