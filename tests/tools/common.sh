# Sourced by the tools' checks: the game and content from the arguments, a scratch folder,
# and `fail` / `finish` to count and report failures. Usage: . common.sh GAME CONTENT_DIR
set -uo pipefail
game=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}
finish() {
    [ "$failures" -eq 0 ] && echo "$1: ok"
    [ "$failures" -eq 0 ]
}
