#!/usr/bin/env bash
# Plays the screenshot scripts in a window under a virtual display at a portrait phone, a tall
# phone, a landscape window and an ultrawide screen, writes every picture to OUTDIR and keeps
# the README's pictures in docs/ current; with a web build it also plays the page in headless
# Chromium at a phone's size and keeps that picture too.
# Usage: scripts/screenshots.sh [OUTDIR]   (default: build/screenshots; needs a release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/release/chromafield"
out=$(mkdir -p "${1:-$root/build/screenshots}" && cd "${1:-$root/build/screenshots}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 540x960 1080x2400 960x540 2560x1080; do
    for script in colour play painted map capture pregame special; do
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
for name in colour painted map captured special tip boosts settings success; do
    cp "$out/$name-540x960.png" "$root/docs/$name.png"
done
if [ -f "$root/build/web/index.html" ]; then
    node "$root/tests/web/browser_test.mjs" "$root/build/web" "$work/web" >"$work/web.log" 2>&1 ||
        { cat "$work/web.log" >&2; exit 1; }
    cp "$work/web/level.png" "$out/browser-390x844.png"
    cp "$work/web/level.png" "$root/docs/browser.png"
fi
