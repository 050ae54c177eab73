# Shared by the Wine checks: a private X server, a Windows program under Wine
# in it, and what can be seen of its window. Source it; it defines functions
# and sets the Wine environment. Needs scripts/prepare-wine-prefix to have run.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX=$(realpath -m "${FLUXWRIGHT_WINEPREFIX:-$repo_root/build-windows-wine}")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The first start in a slow guest takes up to about 45 s to its first paint.
window_timeout_s=${FLUXWRIGHT_WINE_WINDOW_TIMEOUT:-90}
exit_timeout_s=${FLUXWRIGHT_WINE_EXIT_TIMEOUT:-15}

xvfb_pid=
program_pids=()

fail() { echo "FAIL: $*" >&2; exit 1; }

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

cleanup() {
    local pid
    for pid in "${program_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

check_prefix() {
    [ -f "$WINEPREFIX/.fluxwright-prefix" ] ||
        fail "no Wine prefix at $WINEPREFIX: run scripts/prepare-wine-prefix first"
}

# Starts Xvfb on a free display (the server picks it) and exports DISPLAY.
start_xvfb() {
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    xvfb_pid=$!
    local i
    for i in $(seq 1 100); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    [ -s "$fdfile" ] || fail "Xvfb did not start"
    export DISPLAY=":$(tr -d '\n' < "$fdfile")"
    rm -f "$fdfile"
}

# start_program EXE [ARGS...]: starts it under Wine; sets program_pid and
# program_started_ms. Its output goes to $program_log.
start_program() {
    program_log=$(mktemp)
    program_started_ms=$(now_ms)
    wine "$@" >"$program_log" 2>&1 &
    program_pid=$!
    program_pids+=("$program_pid")
}

# wait_for_window TITLE: sets window_id to the visible top-level window with
# exactly that title (Wine also makes an invisible 1x1 window of that name).
wait_for_window() {
    local pattern deadline
    pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$(){}?+|/]/\\&/g')\$"
    deadline=$(( $(now_ms) + window_timeout_s * 1000 ))
    window_id=
    while [ "$(now_ms)" -lt "$deadline" ]; do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing \"$1\""
        window_id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
        [ -n "$window_id" ] && return 0
        sleep 0.1
    done
    fail "no visible window titled \"$1\" within ${window_timeout_s} s"
}

# window_geometry: sets window_x, window_y, window_width, window_height.
window_geometry() {
    local info
    info=$(xwininfo -id "$window_id")
    window_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    window_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    window_width=$(awk '/Width:/ {print $2}' <<<"$info")
    window_height=$(awk '/Height:/ {print $2}' <<<"$info")
}

# settled_geometry W H SECONDS: the program shows its window first and sizes
# and centres it a moment later, so the size is read again until it is W x H
# or the time is up; sets what window_geometry sets.
settled_geometry() {
    local deadline=$(( $(now_ms) + $3 * 1000 ))
    window_geometry
    while [ "${window_width}x${window_height}" != "$1x$2" ] && [ "$(now_ms)" -lt "$deadline" ]; do
        sleep 0.1
        window_geometry
    done
}

# screenshot FILE: the window's pixels as they are on the screen.
screenshot() {
    import -window "$window_id" "$1"
}

# wait_for_paint: waits until the window shows more than one colour, that
# is, until the program has painted it; sets first_paint_ms (since start).
wait_for_paint() {
    local shot deadline colours
    shot=$(mktemp --suffix=.png)
    deadline=$(( $(now_ms) + window_timeout_s * 1000 ))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        screenshot "$shot"
        colours=$(identify -format '%k' "$shot")
        if [ "$colours" -gt 1 ]; then
            first_paint_ms=$(( $(now_ms) - program_started_ms ))
            rm -f "$shot"
            return 0
        fi
        sleep 0.05
    done
    rm -f "$shot"
    fail "the window was not painted within ${window_timeout_s} s"
}

# close_by_button: clicks the close button at the right end of the window's
# own 26-pixel title bar, then waits for the program to end. Sets
# exit_after_ms and program_status. Wine's own exit status is reported, not
# judged: Wine 8.0 may crash in its MIDI thread after a program has shut down.
close_by_button() {
    window_geometry
    local clicked deadline
    xdotool mousemove --window "$window_id" $(( window_width - 13 )) 13 click 1
    clicked=$(now_ms)
    deadline=$(( clicked + exit_timeout_s * 1000 ))
    while kill -0 "$program_pid" 2>/dev/null; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "the program did not quit within ${exit_timeout_s} s of its close button"
        sleep 0.05
    done
    exit_after_ms=$(( $(now_ms) - clicked ))
    program_status=0
    wait "$program_pid" || program_status=$?
    if xwininfo -id "$window_id" >/dev/null 2>&1; then
        fail "the program ended but its window is still there"
    fi
}
