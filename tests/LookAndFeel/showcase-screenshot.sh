#!/usr/bin/env bash
# Shows the look's showcase on a virtual display and saves a screenshot.
# usage: showcase-screenshot.sh <showcase binary> <output.png>
set -euo pipefail

showcase="$1"
out="$2"

xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    "$0" 5 &
    pid=$!
    sleep 3
    import -window root "$1"
    wait "$pid"
' "$showcase" "$out"
echo "saved $out"
