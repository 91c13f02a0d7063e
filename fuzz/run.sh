#!/usr/bin/env bash
# Runs a libFuzzer target of the sanitizer build (scripts/build.sh asan) for SECONDS, its
# corpus seeded from the shipped content. TARGET is level, game_files, turret_record, json_text,
# script_line or all (one after another). Extra arguments go to libFuzzer, e.g. -runs=N.
# Crashes are written to build/asan/fuzz-artifacts/. Usage: fuzz/run.sh TARGET SECONDS [args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/asan"
target=${1:?usage: fuzz/run.sh TARGET SECONDS [libFuzzer args...]}
seconds=${2:?usage: fuzz/run.sh TARGET SECONDS [libFuzzer args...]}
shift 2
all=(level game_files turret_record json_text script_line)

seed() {  # seed TARGET DIR
    case $1 in
        level) cp "$root"/content/levels/*.json "$2" ;;
        json_text) cp "$root"/content/*.json "$root"/content/levels/*.json "$2" ;;
        game_files)
            # The first byte picks the file, in the target's order.
            local i=0
            for f in game.json colors.json upgrades.json worldmap.json levels/tutorial.json; do
                { printf "\\$(printf '%03o' $i)"; cat "$root/content/$f"; } >"$2/shipped_$i"
                i=$((i + 1))
            done
            ;;
    esac
    if [ -d "$root/fuzz/corpus/$1" ]; then
        cp "$root/fuzz/corpus/$1"/* "$2"
    fi
}

run() {  # run TARGET [libFuzzer args...]
    local name=$1
    shift
    local corpus="$build/fuzz-corpus/$name"
    mkdir -p "$corpus" "$build/fuzz-artifacts"
    seed "$name" "$corpus"
    echo "== fuzz_$name for ${seconds}s"
    local log="$build/fuzz-artifacts/$name.log"
    local status=0
    "$build/fuzz_$name" "$corpus" -dict="$root/fuzz/dict/$name.dict" -max_total_time="$seconds" \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$name-" "$@" \
        >"$log" 2>&1 || status=$?
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|DONE' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
    fi
    return "$status"
}

if [ "$target" = all ]; then
    for t in "${all[@]}"; do
        run "$t" "$@"
    done
else
    run "$target" "$@"
fi
