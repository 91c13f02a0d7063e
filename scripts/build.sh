#!/usr/bin/env bash
# Configures and builds one flavour: "release" (optimised) or "asan" (AddressSanitizer and
# UndefinedBehaviorSanitizer). Usage: scripts/build.sh FLAVOUR [ninja targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
shift || true
case "$flavour" in
    release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
    asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DCF_SANITIZE=ON -DCF_BUILD_BENCH=OFF -DCF_WINDOW_TEST=OFF) ;;
    *) echo "unknown flavour: $flavour (release or asan)" >&2; exit 2 ;;
esac
dir="$root/build/$flavour"
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
ninja -C "$dir" "$@"
