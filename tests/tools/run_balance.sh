#!/usr/bin/env bash
# `chromafield balance` on a small list (the tutorial and two small levels), two runs: the CSV,
# the markdown and the plots are written; without matplotlib it says so and still writes the
# tables. Usage: run_balance.sh GAME CONTENT_DIR SCENARIO_CONTENT_DIR
. "$(dirname "$0")/common.sh" "$1" "$2"
small=$3

cp -r "$content" "$work/content"
rm -rf "$work/content/levels" "$work/content/worldmap.json"
cp -r "$small/levels" "$work/content/levels"
echo '{"tutorial": "levels/tutorial.json", "levels": ["levels/level02.json", "levels/level01.json"]}' \
    >"$work/content/game.json"
export CHROMAFIELD_CONTENT="$work/content"

check_tables() {
    local out=$1
    [ "$(wc -l <"$out/balance.csv")" = 7 ] || fail "$out/balance.csv: wanted a header and 6 rows: $(cat "$out/balance.csv")"
    head -1 "$out/balance.csv" | grep -q '^run,seed,number,level,won,seconds,.*,stars' ||
        fail "$out/balance.csv header: $(head -1 "$out/balance.csv")"
    for level in Tutorial Level01 Level02; do
        grep -q "^| [0-9] | $level | 2/2 |" "$out/balance.md" || fail "$out/balance.md has no row for $level"
    done
    grep -q '^## Checks' "$out/balance.md" || fail "$out/balance.md has no checks"
    [ -s "$out/shares.csv" ] || fail "$out/shares.csv is empty"
}

unset CHROMAFIELD_PYTHON
"$game" balance --runs 2 --jobs 2 --out "$work/with" >"$work/with.log" 2>&1 ||
    fail "balance exited $?: $(cat "$work/with.log")"
check_tables "$work/with"
for plot in shares time_to_win first_offer; do
    [ -s "$work/with/$plot.png" ] || fail "no $plot.png: $(cat "$work/with.log")"
done

# A python3 without matplotlib is all there is on the path.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/python3"
chmod +x "$work/bin/python3"
PATH="$work/bin" "$game" balance --runs 2 --jobs 2 --out "$work/without" >"$work/without.log" 2>&1
code=$?
[ "$code" = 1 ] || fail "without matplotlib balance exited $code, not 1"
grep -q 'no plots: they need a python3 with matplotlib' "$work/without.log" ||
    fail "no clear message without matplotlib: $(cat "$work/without.log")"
check_tables "$work/without"
ls "$work/without"/*.png >/dev/null 2>&1 && fail "plots written without matplotlib"

finish "balance"
