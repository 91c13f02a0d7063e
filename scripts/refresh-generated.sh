#!/usr/bin/env bash
# Refreshes every file made from the shipped content, after a change to the levels: checks the
# content, writes the balance report to docs/balance (the whole list played K times by the bot)
# and the README's pictures to docs/, and names the README's figures that no longer match the
# level list (exit 1 while any does). Usage: scripts/refresh-generated.sh [K]   (default 10, the report's own count)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
bash "$root/scripts/build.sh" release -j8 >/dev/null
game="$root/build/release/chromafield"
"$game" validate "$root/content"
"$game" balance --runs "$runs" --out "$root/docs/balance"
bash "$root/scripts/screenshots.sh"
# The README states the list's size, the number of regions and the levels each takes in words.
read -r levels regions word each <<<"$(python3 - "$root/content" <<'PY'
import json, sys
root = sys.argv[1]
levels = len(json.load(open(f"{root}/game.json"))["levels"])
counts = {len(r["levels"]) for r in json.load(open(f"{root}/worldmap.json"))["regions"]}
regions = len(json.load(open(f"{root}/worldmap.json"))["regions"])
words = "one two three four five six seven eight nine ten eleven twelve".split()
def word(n):
    return words[n - 1] if 1 <= n <= len(words) else str(n)
print(levels, regions, word(regions), word(counts.pop()) if len(counts) == 1 else "-")
PY
)"
text=$(tr '\n' ' ' <"$root/README.md")
stale=0
if ! grep -q "The $levels levels" <<<"$text"; then
    echo "README.md, The level list: \"The N levels\" should say $levels"
    stale=1
fi
if ! grep -q "map's $word regions" <<<"$text"; then
    echo "README.md, The level list: the world map's regions should be $word"
    stale=1
fi
if [ "$each" = - ]; then
    if grep -q "regions take [a-z0-9]* levels each" <<<"$text"; then
        echo "README.md, The level list: the regions no longer take the same number of levels each"
        stale=1
    fi
elif ! grep -q "regions take $each levels each" <<<"$text"; then
    echo "README.md, The level list: the regions should take $each levels each"
    stale=1
fi
echo "refreshed docs/balance and docs/*.png from $levels levels in $regions regions"
exit "$stale"
