#!/usr/bin/env bash
# Starts a Windows program under Wine on a private Xvfb and checks what a user
# sees: a visible window with the expected title, 500x230 pixels, painted; a
# screenshot of it; and that the program quits on its close button.
#
#   tests/windows/wine-smoke.sh PROGRAM.exe "Expected title" [SCREENSHOT.png]
#
# The Wine prefix comes from scripts/prepare-wine-prefix.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM.exe TITLE [SCREENSHOT.png]" >&2; exit 2; }
exe=$1
title=$2
shot=${3:-$(mktemp --suffix=.png)}

. "$(dirname "$0")/wine-common.sh"
[ -f "$exe" ] || fail "no program at $exe"
check_prefix
start_xvfb

start_program "$exe"
wait_for_window "$title"
settled_geometry 500 230 5
echo "window \"$title\" appeared after $(( $(now_ms) - program_started_ms )) ms at ${window_x},${window_y}, ${window_width}x${window_height}"
[ "${window_width}x${window_height}" = "500x230" ] ||
    fail "the window measures ${window_width}x${window_height}, not 500x230"

wait_for_paint
echo "first paint after ${first_paint_ms} ms"
sleep 1
screenshot "$shot"
echo "screenshot: $shot"

close_by_button
echo "quit ${exit_after_ms} ms after its close button (Wine's exit status ${program_status})"
echo "PASS"
