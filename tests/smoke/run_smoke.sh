#!/usr/bin/env bash
# Starts the real game twice on the bundled assets with a fresh per-user
# folder, ends each run with SIGTERM and checks the exit code and the log.
set -u
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
export XDG_DATA_HOME="$work/data"
userdir="$XDG_DATA_HOME/Korvane/Orvalle7"
fail=0

run_once() {
    "$game" >"$work/out-$1.txt" 2>&1 &
    local pid=$!
    # Wait for the first frame (the log's last start-up line), at most 150 s:
    # only a start that never ends takes that long, even in the sanitizer
    # build on a loaded machine.
    # Read from this run's own output: log.txt still holds the previous
    # run's lines until the new process has truncated it.
    for _ in $(seq 1 1500); do
        grep -qE "(^|: )(run mainmenu window|int complete)$" "$work/out-$1.txt" 2>/dev/null && break
        sleep 0.1
    done
    # A few frames of the first screen before the quit. (That the loop waits
    # out each frame without vsync is the frame limiter's test, on a clock of
    # its own: a CPU figure here failed on slow machines.)
    sleep 2
    kill -TERM "$pid"
    wait "$pid"
    local code=$?
    if [ "$code" != 0 ]; then
        echo "run $1: exit code $code"
        cat "$work/out-$1.txt"
        fail=1
    fi
}

# Each expected line (an extended regular expression) must follow the
# previous one in the log.
check_order() {
    local log=$1; shift
    local from=1
    for line in "$@"; do
        local at
        at=$(tail -n +"$from" "$log" | grep -n -m1 -E -x -e "$line" | cut -d: -f1)
        if [ -z "$at" ]; then
            echo "log line missing or out of order: '$line'"
            fail=1
            return
        fi
        from=$((from + at))
    done
}

run_once 1
cp "$userdir/log.txt" "$work/log-1.txt"
# What the first shut-down saved, for extra_checks.sh to compare with.
cp "$userdir/settings.dat" "$work/settings-1.dat" 2>/dev/null
first_line=$(head -n1 "$work/log-1.txt")
case "$first_line" in
    "mWidthBeforeStart =  "*"  mHeightBeforeStart = "*) ;;
    *) echo "first log line is '$first_line'"; fail=1 ;;
esac
mapfile -t expected < "$(dirname "$0")/expected_log.txt"
check_order "$work/log-1.txt" "${expected[@]}"
if grep -q "mRealResolutionWidth =  " "$work/log-1.txt"; then :; else echo "no resolution line"; fail=1; fi

run_once 2
# The log is rewritten at each start: the second holds one start only.
if [ "$(grep -c '^int start$' "$userdir/log.txt")" != 1 ]; then
    echo "second log does not hold exactly one start"
    fail=1
fi
# Without termins.xml the game still starts, and the lines about the missing
# table land in the per-user log (its folder exists before the table loads).
bare="$work/bare"
mkdir -p "$bare"
cp "$game" "$bare/"
cp -r "$(dirname "$game")/assets" "$bare/"
rm -f "$bare/assets/termins.xml"
game="$bare/$(basename "$game")"
export XDG_DATA_HOME="$work/data-bare"
userdir="$XDG_DATA_HOME/Korvane/Orvalle7"
run_once 3
if [ "$(head -n 2 "$userdir/log.txt")" != "$(printf 'File not found termins.xml error=XML_ERROR_FILE_NOT_FOUND line = 0\nFile not found termins.xml ')" ]; then
    echo "without termins.xml the log does not start with its two lines:"
    head -n 3 "$userdir/log.txt"
    fail=1
fi
export XDG_DATA_HOME="$work/data"
userdir="$XDG_DATA_HOME/Korvane/Orvalle7"

if [ -x "$(dirname "$0")/extra_checks.sh" ]; then
    "$(dirname "$0")/extra_checks.sh" "$work" "$userdir" || fail=1
fi
if [ "$fail" = 0 ]; then echo "smoke: ok"; fi
exit $fail
