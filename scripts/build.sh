#!/usr/bin/env bash
# Configures and builds one flavour: "release" (optimised, GCC), "asan" (AddressSanitizer and
# UndefinedBehaviorSanitizer, clang, with the libFuzzer targets) or "web" (the game as a web page,
# with emscripten). Building one flavour with each compiler keeps both warning-clean.
# Usage: scripts/build.sh FLAVOUR [ninja arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
shift || true
case "$flavour" in
    release) flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++) ;;
    asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DCF_SANITIZE=ON -DCF_BUILD_BENCH=OFF -DCF_WINDOW_TEST=OFF
        -DCF_HEADER_CHECK=ON -DCF_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    web) flags=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG") ;;
    *) echo "unknown flavour: $flavour (release, asan or web)" >&2; exit 2 ;;
esac
dir="$root/build/$flavour"
if [ "$flavour" = web ]; then
    "$root/scripts/npm-install.sh"
    # Debian's emscripten finds its JavaScript parser among the system's node modules.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
else
    cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
fi
ninja -C "$dir" "$@"
