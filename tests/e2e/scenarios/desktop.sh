# A virtual display in the guest and the program's main window on it, for
# the scenarios that drive a program from outside (POSIX sh, sourced after
# common.sh; screenshots go to $out).
#
# The main window is 500 x 230 pixels including its own title bar (26
# pixels, below a 4-pixel border) with the close button at x 468..491,
# y 4..30 of the window.

DISPLAY_NUMBER=:7
CLOSE_WX=479 CLOSE_WY=17          # centre of the close button, on the window

start_display() {
    Xvfb "$DISPLAY_NUMBER" -screen 0 1024x768x24 -nolisten tcp > "$out/xvfb.out" 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$DISPLAY_NUMBER"
    _deadline=$(( $(now_ms) + 30000 ))
    until xdpyinfo > /dev/null 2>&1; do
        [ "$(now_ms)" -lt "$_deadline" ] || return 1
        sleep 0.1
    done
}

# Waits for a visible window whose title matches; leaves its id, x and y.
find_window() {
    _deadline=$(( $(now_ms) + $2 * 1000 ))
    while [ "$(now_ms)" -lt "$_deadline" ]; do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        if [ -n "$window" ]; then
            eval "$(xdotool getwindowgeometry --shell "$window")"
            window_x=$X
            window_y=$Y
            return 0
        fi
        sleep 0.2
    done
    return 1
}

click_window() {
    xdotool mousemove --sync $((window_x + $1)) $((window_y + $2)) click 1
}

screenshot() {
    import -window root "$out/$1.png" 2>/dev/null
}
