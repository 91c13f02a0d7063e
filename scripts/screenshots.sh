#!/usr/bin/env bash
# Plays the screenshot scripts in a window under a virtual display at a portrait phone, a tall
# phone and a landscape size, writes every picture to OUTDIR and keeps the README's three
# pictures in docs/ current.
# Usage: scripts/screenshots.sh [OUTDIR]   (default: build/screenshots; needs a release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/release/chromafield"
out=$(mkdir -p "${1:-$root/build/screenshots}" && cd "${1:-$root/build/screenshots}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 540x960 1080x2400 960x540; do
    for script in colour play; do
        data="$work/$size-$script"
        mkdir -p "$data"
        # The software renderer takes every core unless told otherwise.
        if ! (cd "$data" && LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 ${size}x24" "$game" \
            --data-dir "$data" --window "$size" --script "$root/scripts/screenshots/$script.cfs" \
            >"$data/out.log" 2>&1); then
            cat "$data/out.log" >&2
            exit 1
        fi
        for png in "$data"/*.png; do
            mv "$png" "$out/$(basename "$png" .png)-$size.png"
        done
    done
done
# The README shows the phone size.
mkdir -p "$root/docs"
for name in colour turret success; do
    cp "$out/$name-540x960.png" "$root/docs/$name.png"
done
