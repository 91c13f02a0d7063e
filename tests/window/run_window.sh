#!/usr/bin/env bash
# Plays a few seconds of a level in a real window under a virtual display, takes a screenshot
# and checks it shows the arena. Usage: run_window.sh GAME CHECKER
set -euo pipefail
game=$1
check=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf 'set HasPlayerSelectedColor int 1\n' >"$data/setup.cfs"
"$game" --headless --data-dir "$data" --script "$data/setup.cfs"
xvfb-run -a -s "-screen 0 540x960x24" "$game" --data-dir "$data" --frames 180 \
    --screenshot "$data/level.png"
"$check" "$data/level.png"
