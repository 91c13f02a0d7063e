#!/usr/bin/env bash
# The README shows the usage the game prints: its command-line block is `--help` and its
# table of script commands is `--script-help`, line for line. Usage: run_usage.sh GAME README
set -uo pipefail
game=$1
readme=$2
failures=0

# The lines of the first fenced block after the heading $1.
block() {
    awk -v heading="$1" '
        $0 == heading { inside = 1; next }
        inside && /^```/ { if (open) exit; open = 1; next }
        inside && open { print }' "$readme"
}
# The first table after the heading $1.
table() {
    awk -v heading="$1" '
        $0 == heading { inside = 1; next }
        inside && /^\|/ { print; seen = 1; next }
        inside && seen { exit }' "$readme"
}
compare() {  # compare WHAT README_TEXT PRINTED_TEXT
    if [ "$2" != "$3" ]; then
        echo "FAIL the README's $1 differs from what the game prints (< README, > game):"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3")
        failures=$((failures + 1))
    fi
}
compare "command line" "$(block '## Command line')" "$("$game" --help)"
compare "script commands" "$(table '## Scenario scripts')" "$("$game" --script-help)"
[ "$failures" -eq 0 ] && echo "the README's usage matches the game's"
[ "$failures" -eq 0 ]
