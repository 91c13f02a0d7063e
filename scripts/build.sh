#!/usr/bin/env bash
# Configures and builds one flavour: "release" (optimised, GCC) or "asan" (AddressSanitizer and
# UndefinedBehaviorSanitizer, clang, with the libFuzzer targets). Building one flavour with each
# compiler keeps both warning-clean. Usage: scripts/build.sh FLAVOUR [ninja targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
shift || true
case "$flavour" in
    release) flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++) ;;
    asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DCF_SANITIZE=ON -DCF_BUILD_BENCH=OFF -DCF_WINDOW_TEST=OFF
        -DCF_HEADER_CHECK=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    *) echo "unknown flavour: $flavour (release or asan)" >&2; exit 2 ;;
esac
dir="$root/build/$flavour"
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
ninja -C "$dir" "$@"
