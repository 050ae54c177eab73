#!/usr/bin/env bash
# Shows that the painting fix for Wine is what keeps a window up to date
# there. The smoke program advances a counter five times a second; two
# screenshots of its window 1.5 s apart must be identical without the fix
# (Wine reports no display vertical blank, so JUCE never repaints) and must
# differ with it.
#
#   tests/windows/wine-repaint-check.sh WineSmoke.exe [SCREENSHOT-FOLDER]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 WineSmoke.exe [SCREENSHOT-FOLDER]" >&2; exit 2; }
exe=$1
shots=${2:-$(mktemp -d)}
title="Fluxwright Wine Smoke"

. "$(dirname "$0")/wine-common.sh"
[ -f "$exe" ] || fail "no program at $exe"
check_prefix
start_xvfb
mkdir -p "$shots"

# run_and_compare NAME [ARGS...]: prints the number of pixels that changed
# between the two screenshots.
run_and_compare() {
    local name=$1
    shift
    start_program "$exe" "$@"
    wait_for_window "$title"
    # Wine remembers the pointer where the previous run clicked, over the
    # close button; moving it into the window puts both runs on equal terms.
    xdotool mousemove --window "$window_id" 250 150
    wait_for_paint
    sleep 0.5
    screenshot "$shots/$name-1.png"
    sleep 1.5
    screenshot "$shots/$name-2.png"
    changed=$(compare -metric AE "$shots/$name-1.png" "$shots/$name-2.png" null: 2>&1 || true)
    close_by_button
}

run_and_compare without-fallback --no-repaint-fallback
echo "without the fallback: $changed pixels changed in 1.5 s (first paint after ${first_paint_ms} ms)"
[ "$changed" = "0" ] ||
    fail "the window was repainted without the fallback: this Wine delivers vertical blanks"

run_and_compare with-fallback
echo "with the fallback: $changed pixels changed in 1.5 s (first paint after ${first_paint_ms} ms)"
[ "$changed" != "0" ] || fail "the window stayed frozen with the fallback"

echo "screenshots in $shots"
echo "PASS"
