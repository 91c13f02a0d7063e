#!/usr/bin/env bash
# Runs one scenario script headless in a fresh data directory. Usage: run.sh GAME SCRIPT
set -euo pipefail
game=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --script "$script" >"$data/out.jsonl"
