#!/usr/bin/env bash
# Runs one scenario headless in a fresh data directory. A script NAME.cfs may have a companion
# NAME.next.cfs, run afterwards by a second process on the same data directory. Every dump a
# script prints must show the game paused exactly when the time scale is 0.
# The scenarios play the small level list of tests/scenarios/content (with the shipped colours,
# upgrades and the rest), so that tuning the shipped levels leaves them alone.
# Usage: run.sh GAME SCRIPT
set -euo pipefail
game=$1
script=$2
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir "$data/content"
cp -r "$here/../../content/." "$data/content"
rm -rf "$data/content/levels"
cp -r "$here/content/." "$data/content"
export CHROMAFIELD_CONTENT="$data/content"
check_pause() {
    python3 - "$1" <<'EOF'
import json, sys
for n, line in enumerate(open(sys.argv[1]), 1):
    dump = json.loads(line)
    if dump["paused"] is not None and dump["paused"] != (dump["timeScale"] == 0):
        sys.exit(f"dump {n}: paused is {dump['paused']} at time scale {dump['timeScale']}")
EOF
}
"$game" --headless --data-dir "$data" --script "$script" >"$data/first.jsonl"
check_pause "$data/first.jsonl"
next=${script%.cfs}.next.cfs
if [ -f "$next" ]; then
    "$game" --headless --data-dir "$data" --script "$next" >"$data/next.jsonl"
    check_pause "$data/next.jsonl"
fi
