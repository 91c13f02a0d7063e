#!/usr/bin/env bash
# Plays a few seconds of a level in a real window under a virtual display, takes a screenshot
# and checks it shows the arena; then taps the same spots once and three times and checks that
# repainting keeps the field in the player's colour from above (at least as much of it as after
# one tap, and at least a third of the share of cubes held).
# Usage: run_window.sh GAME CHECKER
set -euo pipefail
game=$1
check=$2
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf 'set HasPlayerSelectedColor int 1\n' >"$data/setup.cfs"
"$game" --headless --data-dir "$data" --script "$data/setup.cfs"
xvfb-run -a -s "-screen 0 540x960x24" "$game" --data-dir "$data" --frames 180 \
    --screenshot "$data/level.png"
"$check" "$data/level.png"

mkdir "$data/repaint"
(cd "$data/repaint" && xvfb-run -a -s "-screen 0 540x960x24" "$game" --data-dir . \
    --window 540x960 --script "$here/repaint.cfs" >dumps.jsonl)
# The tutorial's field lies in this part of the picture at 540 x 960.
once=$("$check" share "$data/repaint/one.png" 0.19 0.30 0.81 0.80)
thrice=$("$check" share "$data/repaint/three.png" 0.19 0.30 0.81 0.80)
python3 - "$data/repaint/dumps.jsonl" "$once" "$thrice" <<'PY'
import json, sys
dumps = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
held = [d["cubes"]["human"] / d["cubes"]["total"] for d in dumps]
once, thrice = float(sys.argv[2]), float(sys.argv[3])
print(f"one tap each: {held[0]:.0%} held, {once:.1%} of the field's pixels painted; "
      f"three taps: {held[1]:.0%} held, {thrice:.1%}")
if thrice < once or thrice < held[1] / 3:
    sys.exit("repainted cubes no longer show the player's colour from above")
PY
