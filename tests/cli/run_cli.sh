#!/usr/bin/env bash
# The command line's promises: exit codes and messages for bad scripts, bad options, an
# unusable data directory and a corrupt settings store. Usage: run_cli.sh GAME
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # check NAME EXPECTED_CODE ACTUAL_CODE OUTPUT PATTERN
    if [ "$3" != "$2" ] || ! grep -q -- "$5" <<<"$4"; then
        echo "FAIL $1: exit $3 (wanted $2), output: $4"
        failures=$((failures + 1))
    else
        echo "ok   $1"
    fi
}

printf 'set Marker int 1\nframes 2\nframes two\n' >"$work/malformed.cfs"
out=$("$game" --headless --data-dir "$work/d1" --script "$work/malformed.cfs" 2>&1)
check "malformed script" 2 $? "$out" "script line 3: frames needs a whole number"
printf 'dump\n' >"$work/dump.cfs"
out=$("$game" --headless --data-dir "$work/d1" --script "$work/dump.cfs" 2>&1)
check "a malformed script runs nothing" 0 $? "$out" '"settings":{}'

printf 'frames 1\npress NoSuchButton\nset Marker int 1\n' >"$work/failing.cfs"
out=$("$game" --headless --data-dir "$work/d2" --script "$work/failing.cfs" 2>&1)
check "failing command" 1 $? "$out" "script line 2: press NoSuchButton: no active button or toggle"

out=$(printf 'frames 1\nbogus\n' | "$game" --headless --data-dir "$work/d3" --script - 2>&1)
check "malformed line on standard input" 2 $? "$out" "script line 2: unknown command 'bogus'"

out=$("$game" --window 12 2>&1)
check "bad option" 2 $? "$out" "--window needs WIDTHxHEIGHT"

out=$("$game" --help 2>&1)
check "help" 0 $? "$out" "--data-dir DIR"

touch "$work/file"
out=$("$game" --headless --data-dir "$work/file/sub" --script "$work/dump.cfs" 2>&1)
# The game plays on without a place to save, and says so.
check "unusable data directory" 0 $? "$out" "$work/file/sub\".*progress can't be saved right now"
check "unusable data directory, dumped" 0 0 "$out" '"saving":false'

mkdir -p "$work/d4"
head -c 4096 /dev/urandom >"$work/d4/settings.db"
out=$("$game" --headless --data-dir "$work/d4" --script "$work/dump.cfs" 2>&1)
check "corrupt store is moved aside" 0 $? "$out" "settings.db.corrupt-"
if ! ls "$work/d4" | grep -q "settings.db.corrupt-"; then
    echo "FAIL the corrupt store was not kept"
    failures=$((failures + 1))
fi

cp -r "$(dirname "$0")/../../content" "$work/content"
sed -i 's/"cellSize": 0.63/"cellSize": 1e39/' "$work/content/levels/tutorial.json"
out=$(CHROMAFIELD_CONTENT="$work/content" "$game" --headless --data-dir "$work/d5" \
    --script "$work/dump.cfs" 2>&1)
check "broken content" 1 $? "$out" "tutorial.json: cellSize: must be a number from 0.1 to 5"

# The window's libraries come with the module beside the game; without it only the window fails.
mkdir "$work/alone"
cp "$game" "$work/alone/"
out=$("$work/alone/$(basename "$game")" --data-dir "$work/d6" 2>&1)
check "no window module" 1 $? "$out" "cannot open a window: .*chromafield_window"
out=$("$work/alone/$(basename "$game")" --headless --data-dir "$work/d7" --script "$work/dump.cfs" 2>&1)
check "headless needs no window module" 0 $? "$out" '"settings":{}'

echo "$(( 12 - failures )) passed, $failures failed"
[ "$failures" -eq 0 ]
