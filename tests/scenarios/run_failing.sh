#!/usr/bin/env bash
# Scripts that must fail, run the way every scenario runs (run.sh): a runner whose checks pass
# what they should refuse would leave every scenario green. Each case must exit 1 and print its
# message, within a time limit (an `until` that never gives up fails the case).
# Usage: run_failing.sh GAME
set -uo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

# name | message the output must hold | script (\n between lines)
while IFS='|' read -r name pattern script; do
    [ -z "$name" ] && continue
    cases=$((cases + 1))
    printf '%b\n' "$script" >"$work/case.cfs"
    out=$(timeout 60 "$here/run.sh" "$game" "$work/case.cfs" 2>&1)
    got=$?
    if [ "$got" -eq 124 ]; then
        echo "FAIL $name: no answer within 60 s"
        failures=$((failures + 1))
    elif [ "$got" != 1 ] || ! grep -qF -- "$pattern" <<<"$out"; then
        echo "FAIL $name: exit $got (wanted 1), output: ${out:0:600}"
        failures=$((failures + 1))
    fi
done <<CASES
a wrong expect value|script line 2: expect frame == 3, but it is 2|frames 2\nexpect frame 3
a string against a number|expect settings.Lives == "5", but it is 5|set Lives int 5\nexpect settings.Lives "5"
expect >= not met|expect frame >= 3, but it is 2|frames 2\nexpect frame >= 3
expect <= not met|expect frame <= 1, but it is 2|frames 2\nexpect frame <= 1
a number compared with a string|expect activeScene >= 0, but it is "Splash"|frames 2\nexpect activeScene >= 0
expect on a missing field|expect settings.Nothing: no such field in the dump|frames 1\nexpect settings.Nothing 1
expect past the end of a list|expect scenes.1: no such field in the dump|frames 1\nexpect scenes.1 "Splash"
until timing out|script line 1: until EndGame: not reached after 1 s (state is Color)|until EndGame 1
until-pressable timing out|script line 1: until-pressable PlayButton: not pressable after 1 s|until-pressable PlayButton 1
press of a button not on screen|script line 2: press PlayButton: no active button or toggle of that name|frames 2\npress PlayButton
tap-world before there is an arena|tap-world: no main camera in the loaded scenes|frames 2\ntap-world 0 0
screenshot headless|screenshot: headless runs draw nothing|screenshot shot.png
text too small for the device|Title 'Choose your color' draws at 26.6 px, under 36.0 px; Subtitle 'Your cubes, turrets and shots' draws at 14.6 px|set DoneTutorial int 1\nframes 30\nscreen 360 640\ncheck-layout 3
CASES

echo "$((cases - failures)) of $cases failing scripts failed as they must"
[ "$failures" -eq 0 ]
