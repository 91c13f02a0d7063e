#!/usr/bin/env bash
# The autoplay bot repeats: two runs with one seed print the same level lines and hash; and
# the dump lists a level's pieces. Usage: run_autoplay.sh GAME CONTENT_DIR
. "$(dirname "$0")/common.sh" "$@"

for run in a b; do
    "$game" --headless --autoplay --levels 3 --seed 11 --data-dir "$work/$run" \
        --trace "$work/$run.csv" >"$work/$run.out" 2>/dev/null || fail "autoplay run $run exit $?"
done
cmp -s "$work/a.out" "$work/b.out" || fail "two runs with seed 11 differ: $(diff "$work/a.out" "$work/b.out")"
grep -Eq '^hash [0-9a-f]{16}$' "$work/a.out" || fail "no hash line: $(cat "$work/a.out")"
[ "$(grep -c '^level [0-9]* .* won seconds=' "$work/a.out")" = 3 ] ||
    fail "wanted three won level lines: $(cat "$work/a.out")"
grep -q '^1,Tutorial,' "$work/a.csv" || fail "the trace has no tutorial samples"

# A one-level list whose level has two pieces; the tutorial and the map are left out.
cp -r "$content" "$work/content"
rm -f "$work/content/worldmap.json"
cat >"$work/content/levels/pieces.json" <<'LEVEL'
{"name": "Pieces", "cellSize": 1.0,
 "layout": ["######", "##SS##", "######"],
 "pieces": [{"kind": "bomb", "at": [0, 0]}, {"kind": "target", "at": [5, 2], "health": 4}],
 "upgradeSets": [{"upgrades": ["SpeedUpgrade"]}]}
LEVEL
echo '{"levels": ["levels/pieces.json"]}' >"$work/content/game.json"
printf 'frames 30\npress ConfirmColor\nframes 5\ndump\n' >"$work/pieces.cfs"
CHROMAFIELD_CONTENT="$work/content" "$game" --headless --data-dir "$work/p" \
    --script "$work/pieces.cfs" >"$work/pieces.out" 2>&1
differ=$("$(dirname "$0")/expect_fields.py" "$work/pieces.out" pieces \
    '[{"active": true, "kind": "bomb", "x": 0, "z": 2}, {"active": true, "kind": "target", "x": 5, "z": 0}]')
[ -z "$differ" ] || fail "pieces in the dump: $differ"

finish "autoplay and pieces"
