#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them pinned to one core with repetitions, writing
# the medians to the console and every run as JSON. Usage: bench/run.sh [OUT.json] [CORE]
# [extra benchmark flags...]; BENCH_JOBS sets the compile jobs (default 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/bench.json}
core=${2:-0}
shift $(( $# > 2 ? 2 : $# ))
bash "$root/scripts/build.sh" release "-j${BENCH_JOBS:-2}" chromafield_bench >/dev/null
# The game's error lines (a generated level offers no upgrades) go to a log beside the JSON.
taskset -c "$core" "$root/build/release/chromafield_bench" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=json "$@" 2>"${out%.json}.log"
