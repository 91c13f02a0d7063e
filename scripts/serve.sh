#!/usr/bin/env bash
# Serves the web build (scripts/build.sh web) on 127.0.0.1. Usage: scripts/serve.sh [PORT]
# (default 8080; 0 picks a free port). Open the printed address in a browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$root/build/web/chromafield.wasm" ]; then
    echo "no web build: run scripts/build.sh web first" >&2
    exit 1
fi
exec node "$root/web/serve.mjs" "$root/build/web" "${1:-8080}"
