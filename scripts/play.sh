#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" release chromafield
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display here: run it under xvfb-run (xvfb-run -s '-screen 0 540x960x24' $root/build/release/chromafield)" >&2
    echo "or headless: $root/build/release/chromafield --headless --script FILE" >&2
    exit 1
fi
exec "$root/build/release/chromafield" "$@"
