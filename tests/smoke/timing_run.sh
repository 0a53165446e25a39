#!/usr/bin/env bash
# The start-up timing switch: with ORV_STARTUP_TIMING=1 the game stamps its
# lines on SDL's log with the monotonic clock, ends by itself after the first
# presented frame with exit code 0, and leaves the player's log.txt as a
# normal start writes it.
set -u
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
export HOME="$work"
export XDG_DATA_HOME="$work/data"
userdir="$XDG_DATA_HOME/Korvane/Orvalle7"
fail=0

ORV_STARTUP_TIMING=1 timeout 60 "$game" >/dev/null 2>"$work/err.txt"
code=$?
if [ "$code" != 0 ]; then
    echo "the timing run ended with exit code $code"
    cat "$work/err.txt"
    fail=1
fi
stamp='^(INFO: )?t=[0-9]+\.[0-9]{3} '
for line in "main entered" "int start" "int complete" "first frame presented"; do
    if ! grep -qE "${stamp}${line}\$" "$work/err.txt"; then
        echo "no stamped line '$line' on SDL's log"
        fail=1
    fi
done
# One clock for every line: the stamps never go back.
if ! grep -E "$stamp" "$work/err.txt" | sed -E 's/^(INFO: )?t=([0-9.]+) .*/\2/' |
    awk 'NR > 1 && $1 < last { bad = 1 } { last = $1 } END { exit bad }'; then
    echo "the stamps go back in time"
    fail=1
fi
# The first frame is the last thing before the shut-down.
if [ "$(grep -cE "${stamp}first frame presented\$" "$work/err.txt")" != 1 ]; then
    echo "more than one first frame"
    fail=1
fi
if [ ! -f "$userdir/log.txt" ]; then
    echo "no log.txt"
    fail=1
else
    if grep -qE '^t=|first frame presented|main entered' "$userdir/log.txt"; then
        echo "stamps or marks reached log.txt"
        fail=1
    fi
    if ! grep -qx "int complete" "$userdir/log.txt"; then
        echo "log.txt lacks the start-up lines"
        fail=1
    fi
fi
exit $fail
