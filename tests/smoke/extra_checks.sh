#!/usr/bin/env bash
# Checks run after the two smoke runs (args: WORK USERDIR): the second start
# found the settings written by the first shut-down, and with nothing changed
# wrote them back byte for byte.
work=$1
userdir=$2
fail=0
if [ ! -f "$work/settings-1.dat" ]; then
    echo "the first shut-down wrote no settings.dat"
    fail=1
elif [ ! -f "$userdir/settings.dat" ]; then
    echo "settings.dat is gone after the second run"
    fail=1
elif ! cmp -s "$work/settings-1.dat" "$userdir/settings.dat"; then
    echo "settings.dat changed between two runs that changed nothing"
    fail=1
fi
if [ -e "$userdir/settings.dat.bad" ]; then
    echo "the second start found settings.dat damaged"
    fail=1
fi
# Nothing is left half written.
if ls "$userdir"/*.tmp >/dev/null 2>&1; then
    echo "a temporary save file was left behind"
    fail=1
fi
# The bundled content names only files that exist.
if grep -q "File not found" "$work/log-1.txt"; then
    echo "the bundled content misses files:"
    grep "File not found" "$work/log-1.txt"
    fail=1
fi
exit $fail
