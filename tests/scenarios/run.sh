#!/usr/bin/env bash
# Runs one scenario headless in a fresh data directory. A script NAME.cfs may have a companion
# NAME.next.cfs, run afterwards by a second process on the same data directory.
# Usage: run.sh GAME SCRIPT
set -euo pipefail
game=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --script "$script" >"$data/first.jsonl"
next=${script%.cfs}.next.cfs
if [ -f "$next" ]; then
    "$game" --headless --data-dir "$data" --script "$next" >"$data/next.jsonl"
fi
