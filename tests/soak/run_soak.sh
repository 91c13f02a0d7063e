#!/usr/bin/env bash
# Plays LEVELS levels in one headless process with the autoplay bot. With EARLY, also checks
# that the resident memory after the last level is within 5% of that after level EARLY: the
# process is paused at each of those two lines while its memory is read. It plays the small
# level list of the scenarios, so that tuning the shipped levels leaves its length alone.
# Usage: run_soak.sh GAME LEVELS [EARLY]
set -euo pipefail
game=$1
levels=$2
early=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
mkdir "$data/content"
cp -r "$here/../../content/." "$data/content"
rm -rf "$data/content/levels"
cp -r "$here/../scenarios/content/." "$data/content"
export CHROMAFIELD_CONTENT="$data/content"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

mkdir "$data/store"
coproc play { exec "$game" --headless --autoplay --levels "$levels" --data-dir "$data/store" 2>"$data/stderr"; }
pid=$play_PID
early_kb=""
last_kb=""
won=0
while IFS= read -r line <&"${play[0]}"; do
    case $line in
        "level "*" won "*)
            won=$((won + 1))
            if [ "$won" = "$early" ] || [ "$won" = "$levels" ]; then
                kill -STOP "$pid"
                kb=$(rss_kb "$pid")
                kill -CONT "$pid"
                [ "$won" = "$early" ] && early_kb=$kb
                last_kb=$kb
            fi
            ;;
        "level "*)
            echo "not won: $line"
            exit 1
            ;;
    esac
done
if ! wait "$pid"; then
    echo "the game failed after $won levels:"
    grep -v '^\[info\]' "$data/stderr" | head -n 60
    exit 1
fi
[ "$won" = "$levels" ] || { echo "only $won of $levels levels won"; exit 1; }
echo "$won levels won"
if [ -n "$early" ]; then
    echo "resident memory after level $early: ${early_kb} kB, after level $levels: ${last_kb} kB"
    if [ "$last_kb" -gt $((early_kb + early_kb / 20)) ]; then
        echo "memory grew by more than 5%"
        exit 1
    fi
fi
