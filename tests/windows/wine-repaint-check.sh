#!/usr/bin/env bash
# Shows that the painting fix for Wine is what keeps a window up to date
# there. The smoke program advances a counter five times a second; two
# screenshots of its window 1.5 s apart must be identical without the fix
# (Wine reports no display vertical blank, so JUCE never repaints) and must
# differ with it.
#
# It also shows that the fix leaves alone a window that is not opaque and
# asks for no repaint, as JUCE's drop shadows are: JUCE repaints such a
# window whole each time its pending repaints are flushed, and flushing it
# sixty times a second kept the message thread so busy on a slow machine
# that clicks waited behind the painting for many seconds. The smoke
# program's badge logs each of its paints; it is painted when it appears and
# must then stay unpainted while the screenshots are taken.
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
    local name=$1 paint_log
    shift
    paint_log=$shots/$name-layered-paints.log
    rm -f "$paint_log"
    start_program "$exe" "$@" "--layered-paint-log=Z:${paint_log//\//\\}"
    wait_for_window "$title"
    # Wine remembers the pointer where the previous run clicked, over the
    # close button; moving it into the window puts both runs on equal terms.
    xdotool mousemove --window "$window_id" 250 150
    wait_for_paint
    sleep 0.5
    screenshot "$shots/$name-1.png"
    layered_before=$(line_count "$paint_log")
    sleep 1.5
    screenshot "$shots/$name-2.png"
    layered_during=$(( $(line_count "$paint_log") - layered_before ))
    changed=$(compare -metric AE "$shots/$name-1.png" "$shots/$name-2.png" null: 2>&1 || true)
    close_by_button
}

line_count() { cat "$1" 2>/dev/null | wc -l; }

# check_layered NAME: the badge was painted and then left alone.
check_layered() {
    echo "$1: the badge was painted $layered_before times before the screenshots, $layered_during times between them"
    [ "$layered_before" -ge 1 ] || fail "$1: the badge that is not opaque was never painted"
    # One paint may still be under way when the first screenshot is taken.
    [ "$layered_during" -le 1 ] ||
        fail "$1: the badge was repainted $layered_during times in 1.5 s though it asked for no repaint"
}

run_and_compare without-fallback --no-repaint-fallback
echo "without the fallback: $changed pixels changed in 1.5 s (first paint after ${first_paint_ms} ms)"
[ "$changed" = "0" ] ||
    fail "the window was repainted without the fallback: this Wine delivers vertical blanks"
check_layered "without the fallback"

run_and_compare with-fallback
echo "with the fallback: $changed pixels changed in 1.5 s (first paint after ${first_paint_ms} ms)"
[ "$changed" != "0" ] || fail "the window stayed frozen with the fallback"
check_layered "with the fallback"

echo "screenshots in $shots"
echo "PASS"
