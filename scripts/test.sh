#!/usr/bin/env bash
# Builds and runs every test twice: optimised, then with AddressSanitizer and
# UndefinedBehaviorSanitizer; then runs each fuzz target for 30 seconds, builds the web page
# and plays it in headless Chromium. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
status=0
for flavour in release asan; do
    echo "== $flavour build"
    "$root/scripts/build.sh" "$flavour"
    echo "== $flavour tests"
    if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$root/build/$flavour" --output-on-failure -j "$jobs" --timeout 600; then
        status=1
    fi
done
# Each libFuzzer target of the sanitizer build, briefly: longer runs are by hand (fuzz/run.sh).
echo "== fuzzing"
if ! "$root/fuzz/run.sh" all 30; then
    status=1
fi
echo "== web build"
if "$root/scripts/build.sh" web; then
    echo "== browser test"
    node "$root/tests/web/browser_test.mjs" "$root/build/web" "$root/build/web-test" || status=1
else
    status=1
fi
exit $status
