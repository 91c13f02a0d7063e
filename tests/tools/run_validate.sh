#!/usr/bin/env bash
# The validator's promises: the shipped content passes; a copy with every kind of fault gets
# one line per fault naming the file, the key or layout cell and what is wrong, and exit 1;
# the game refuses the same copy at its start with the same lines.
# Usage: run_validate.sh GAME CONTENT_DIR
. "$(dirname "$0")/common.sh" "$@"

out=$("$game" validate "$content" 2>&1)
[ $? -eq 0 ] || fail "the shipped content: $out"
grep -q "^$content/colors.json: colour check passed: " <<<"$out" || fail "no colour check line: $out"

cp -r "$content" "$work/c"
cat >"$work/c/levels/faults.json" <<'LEVEL'
{"name": "Faults", "cellSize": 9,
 "layout": ["#####", "#..##", "###", "##S##"],
 "turrets": [{"template": "TurretLaser", "at": [1, 1]}, {"template": "SpeedUpgrade", "at": [0, 0]},
             {"template": "TurretBasic", "at": [7, 0]}],
 "pieces": [{"kind": "bomb", "at": [2, 1]}, {"kind": "rocket", "at": [0, 0]},
            {"kind": "multiplier", "at": [0, 3], "value": 0}, {"kind": "powerCube", "at": [4, 0], "hits": "many"}],
 "upgradeSets": []}
LEVEL
cat >"$work/c/levels/empty.json" <<'LEVEL'
{"name": "Empty", "layout": ["...", "..."], "upgradeSets": [{"upgrades": ["SpeedUpgrade", "NoSuchUpgrade"]}]}
LEVEL
echo '{"levels": ["levels/faults.json", "levels/empty.json", "levels/missing.json"]}' >"$work/c/game.json"
rm -f "$work/c/worldmap.json"
out=$("$game" validate "$work/c" 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "a broken copy exits $code"
f="$work/c/levels/faults.json"
e="$work/c/levels/empty.json"
while IFS= read -r line; do
    grep -qxF -- "$line" <<<"$out" || fail "no line '$line'"
done <<LINES
$f: cellSize: must be a number from 0.1 to 5, not 9
$f: turrets[2].at[0]: must be a whole number from 0 to 4, not 7
$f: pieces[1].kind: unknown kind "rocket"
$f: pieces[2].value: must be a whole number from 1 to 10, not 0
$f: pieces[3].hits: must be a whole number, not "many"
$f: layout line 3: has 3 cells, the widest line 5 (every line needs the same length; pad with .)
$f: turrets[0]: at [1, 1] is a hole
$f: turrets[0].template: no upgrade named 'TurretLaser' in upgrades.json
$f: turrets[1].template: 'SpeedUpgrade' is a level upgrade, not a turret
$f: pieces[0]: bomb at [2, 1] is on a hole
$f: upgradeSets: needs at least one set for the meter's thresholds
$e: layout: has no cube to paint, so the level can never be won
$e: upgradeSets[0].upgrades[1]: no upgrade named 'NoSuchUpgrade' in upgrades.json
$work/c/levels/missing.json: cannot be read
LINES
[ "$(wc -l <<<"$out")" -eq 14 ] || fail "wanted 14 lines, got:
$out"

# The game's start runs the same checks and prints the same lines.
printf 'dump\n' >"$work/dump.cfs"
boot=$(CHROMAFIELD_CONTENT="$work/c" "$game" --headless --data-dir "$work/d" --script "$work/dump.cfs" 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "the game starts on broken content (exit $code)"
[ "$(sed -n 's/^chromafield: //p' <<<"$boot")" = "$out" ] || fail "the game's lines differ: $boot"

# References from the world map: an unknown level and an unknown colour.
cp -r "$content" "$work/m"
python3 - "$work/m/worldmap.json" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
data["regions"][0]["levels"].append("Nowhere")
data["regions"][1]["rival"] = 99
json.dump(data, open(path, "w"))
PY
out=$("$game" validate "$work/m" 2>&1)
[ $? -eq 1 ] || fail "a map with bad references passes"
grep -q "worldmap.json: regions\[0\].levels\[[0-9]*\]: 'Nowhere' is no level name of game.json" <<<"$out" ||
    fail "no line for the unknown level: $out"
grep -q "worldmap.json: regions\[1\].rival: no colour number 99 in colors.json" <<<"$out" ||
    fail "no line for the unknown colour: $out"

# A designer's slips on a copy of the shipped content, one a copy: a misspelt key, a key of
# another piece kind, a region whose levels are out of play order. Each is named, exit 1.
slip() {
    rm -rf "$work/s"
    cp -r "$content" "$work/s"
    python3 - "$work/s" "$1" <<'PY'
import json, sys
root, slip = sys.argv[1], sys.argv[2]
def edit(name, change):
    path = f"{root}/{name}"
    data = json.load(open(path))
    change(data)
    json.dump(data, open(path, "w"))
if slip == "misspelt":
    edit("levels/level07.json", lambda d: d.update(cellSiz=d.pop("cellSize")))
elif slip == "foreign":
    edit("levels/level07.json", lambda d: d["pieces"][0].update(hits=3))
else:
    edit("worldmap.json", lambda d: d["regions"][2]["levels"].reverse())
PY
    out=$("$game" validate "$work/s" 2>&1)
    code=$?
    [ "$code" -eq 1 ] || fail "$1: exit $code"
    grep -qxF -- "$2" <<<"$out" || fail "$1: no line '$2' in: $out"
}
slip misspelt "$work/s/levels/level07.json: cellSiz: unknown key; did you mean \"cellSize\"?"
slip foreign "$work/s/levels/level07.json: pieces[0].hits: does not apply to a multiShooter (only to powerCube)"
slip order "$work/s/worldmap.json: regions[2].levels[1]: 'Level08' plays before 'Level09' (game.json's order): list a region's levels in play order"

# A palette whose blue and lilac merge for red-green deficient eyes (the first one shipped).
cp -r "$content" "$work/p"
python3 - "$work/p/colors.json" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
sky = next(c for c in data["colors"] if c["key"] == 1)
sky.update(block=[0.33, 0.66, 0.98, 1.0], ui=[0.26, 0.60, 0.96, 1.0])
violet = next(c for c in data["colors"] if c["key"] == 4)
violet.update(name="Lilac", block=[0.69, 0.55, 0.97, 1.0], ui=[0.58, 0.42, 0.92, 1.0])
json.dump(data, open(path, "w"))
PY
out=$("$game" validate "$work/p" 2>&1)
[ $? -eq 1 ] || fail "a palette that merges under deuteranopia passes: $out"
while IFS= read -r line; do
    grep -qxF -- "$line" <<<"$out" || fail "no line '$line' in: $out"
done <<LINES
$work/p/colors.json: Sky and Lilac (block) differ by 4.2 under simulated protanopia, under the 10.0 that keeps them apart
$work/p/colors.json: Sky and Lilac (block) differ by 1.0 under simulated deuteranopia, under the 10.0 that keeps them apart
$work/p/colors.json: Sky and Lilac (ui) differ by 4.6 under simulated deuteranopia, under the 10.0 that keeps them apart
LINES

finish "validate"
