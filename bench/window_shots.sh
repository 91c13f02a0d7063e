#!/usr/bin/env bash
# Plays a generated level with about ten thousand shots in the air in a window under a
# virtual display, on Mesa's no-op driver (GL's front end and uploads without drawing), and
# prints the window's lines of build and submit times. The level is the benchmarks' 10000-cube
# start area with 124 three-barrelled turrets at the highest speed level, and an unowned block
# beyond a gap of holes wider than a shot's reach, so the level is never won and every shot
# lives its whole life. Usage: bench/window_shots.sh [GAME] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/chromafield}
seconds=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
content="$work/content"
mkdir -p "$content/levels"
cp "$root/content/colors.json" "$root/content/upgrades.json" "$content/"
cp "$root/content/levels/tutorial.json" "$content/levels/"
python3 - "$content" <<'PY'
import json, math, sys
content = sys.argv[1]
rows, start, gap, block = 110, 90, 85, 25   # start columns, holes, unowned columns
layout = ["S" * start + "." * gap + "#" * block for _ in range(rows)]
turrets, per_row = 124, math.ceil(math.sqrt(124))
placed = [{"template": "TurretTwin",
           "at": [(2 * (i % per_row) + 1) * start // (2 * per_row),
                  (2 * (i // per_row) + 1) * rows // (2 * per_row)]} for i in range(turrets)]
level = {"name": "Generated", "cellSize": 0.63, "layout": layout, "turrets": placed,
         "upgradeSets": [{"upgrades": ["TouchSizeUpgrade"], "counts": [1]}]}
json.dump(level, open(f"{content}/levels/generated.json", "w"))
json.dump({"tutorial": "levels/tutorial.json", "levels": ["levels/generated.json"]},
          open(f"{content}/game.json", "w"))
PY
# A returning player with nothing left to offer (the meter's one upgrade is at its top) and
# sound effects off, as in the benchmarks.
cat >"$work/setup.cfs" <<CFS
set HasPlayerSelectedColor int 1
set DoneTutorial int 1
set TotalLevelsPlayed int 0
set VolumeEnabled int 0
set TouchSizeUpgrade int 10
set SpeedUpgrade int 10
CFS
cat >"$work/play.cfs" <<CFS
until-pressable PlayButton 30
press PlayButton
seconds $seconds
CFS
export CHROMAFIELD_CONTENT="$content"
"$game" --headless --data-dir "$work/data" --script "$work/setup.cfs" >/dev/null
GALLIUM_NOOP=1 xvfb-run -a -s "-screen 0 540x960x24" "$game" --data-dir "$work/data" \
    --window 540x960 --script "$work/play.cfs" 2>&1 | grep -E "build .* submit" || true

