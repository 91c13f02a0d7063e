#!/usr/bin/env bash
# Outside input at and past its limits: each case gets a clear error or a safe take, never a
# hang or unbounded growth (every run has a time limit; a timeout fails the case).
# Usage: run_bad_input.sh GAME CONTENT_DIR
set -uo pipefail
game=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

# A copy of the content with one file replaced by what the callback writes there.
copy() {
    rm -rf "$work/$1"
    cp -r "$content" "$work/$1"
}
copy fifo
rm "$work/fifo/levels/level05.json"
mkfifo "$work/fifo/levels/level05.json"
copy fifomap
rm "$work/fifomap/worldmap.json"
mkfifo "$work/fifomap/worldmap.json"
copy twice
sed -i 's/"cellSize": 0.7/"cellSize": 0.7, "cellSize": 0.5/' "$work/twice/levels/level03.json"
copy nul
sed -i 's/"name": "Level04"/"name": "Level\\u000004"/' "$work/nul/levels/level04.json"
copy pegs
python3 - "$work/pegs" <<'PY'
import json, sys
root = sys.argv[1]
path = f"{root}/levels/level02.json"
level = json.load(open(path))
level["layout"] = ["P" * 20] * 15  # 300 pegs
level.pop("turrets", None)
level.pop("pieces", None)
json.dump(level, open(path, "w"))
PY
copy big
python3 - "$work/big" <<'PY'
import json, sys
root = sys.argv[1]
path = f"{root}/levels/level02.json"
level = json.load(open(path))
level["layout"] = ["S" * 200] * 10 + ["#" * 200] * 190
level["pieces"] = [{"kind": "bomb", "at": [i % 200, 20 + i // 200]} for i in range(128)]
level.pop("turrets", None)
json.dump(level, open(path, "w"))
PY
mkdir "$work/folder.cfs"
printf 'set Cash float -50\n' >"$work/debt.cfs"
printf 'frames 30\nexpect cash 0\n' >"$work/debt.next.cfs"
play() { "$game" --headless --data-dir "$work/data" "$@"; }
export -f play
export game work

# name | exit code | text the output must hold | command
while IFS='|' read -r name code pattern command; do
    [ -z "$name" ] && continue
    cases=$((cases + 1))
    out=$(timeout 60 bash -c "$command" 2>&1)
    got=$?
    if [ "$got" -eq 124 ]; then
        echo "FAIL $name: no answer within 60 s"
        failures=$((failures + 1))
    elif [ "$got" != "$code" ] || ! grep -qF -- "$pattern" <<<"$out"; then
        echo "FAIL $name: exit $got (wanted $code), output: ${out:0:600}"
        failures=$((failures + 1))
    fi
done <<CASES
script from /dev/zero|2|script /dev/zero: is not a regular file|play --script /dev/zero
standard input of zeros|2|script line 1: longer than 1048576 bytes|play --script - </dev/zero
a folder as the script|2|folder.cfs: is a folder, not a file|play --script "$work/folder.cfs"
a missing script|2|cannot be read|play --script "$work/none.cfs"
frames past the limit|2|frames needs a whole number of frames from 0 to 1000000|printf 'frames 1000001\n' | play --script -
seconds past the limit|2|seconds needs a number of seconds up to 3600|printf 'seconds 1e9\n' | play --script -
until past the limit|2|until needs a positive number of seconds up to 3600|printf 'until EndGame 3601\n' | play --script -
check-layout past the limit|2|check-layout needs a pixel ratio from 1 to 8, not '9'|printf 'check-layout 9\n' | play --script -
--frames past the limit|2|--frames needs a whole number from 1 to 1000000|"$game" --frames 99999999
--levels past the limit|2|--levels needs a whole number from 1 to 100000|"$game" --headless --autoplay --levels 1e9
balance --runs 0|2|--runs needs a whole number of at least 1, not '0'|"$game" balance --runs 0 --out "$work/never"
an option of the game given to balance|2|unknown balance option '--seed'|"$game" balance --seed 1 --out "$work/never"
validate with two folders|2|validate takes one folder, not also|"$game" validate "$work/big" "$work/big"
a FIFO as a level file: validate|1|levels/level05.json: is not a regular file|"$game" validate "$work/fifo"
a FIFO as a level file: the game|1|levels/level05.json: is not a regular file|CHROMAFIELD_CONTENT="$work/fifo" play --script /dev/null
a FIFO as the optional map file|1|worldmap.json: is not a regular file|"$game" validate "$work/fifomap"
a key twice in one object|1|level03.json: cellSize: the key appears twice in its object|"$game" validate "$work/twice"
a NUL in a level name|1|level04.json: name: must hold no control characters|"$game" validate "$work/nul"
more pegs than allowed|1|level02.json: layout: has 300 pegs, more than the 256 allowed|"$game" validate "$work/pegs"
the largest level loads|0|no problems|"$game" validate "$work/big"
a negative stored Cash starts at 0|0||play --script "$work/debt.cfs" && play --script "$work/debt.next.cfs" && grep -F 'holds the balance -50' "$work/data/chromafield.log"
CASES

echo "$((cases - failures)) of $cases bad-input cases passed"
[ "$failures" -eq 0 ]
