#!/bin/sh
# The real program answers --help and --version without a display: no
# DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM, nothing of the session.
# Usage: command_line.sh PROGRAM VERSION
set -u
program=$1 version=$2
failures=0

check() {  # check ARGUMENTS... -- EXPECTED_FIRST_LINE
    args=""
    while [ "$1" != "--" ]; do args="$args $1"; shift; done
    expected=$2
    out=$(env -i PATH=/usr/bin:/bin "$program" $args 2>/tmp/command_line_err.$$)
    code=$?
    err=$(cat /tmp/command_line_err.$$); rm -f /tmp/command_line_err.$$
    first=$(printf '%s\n' "$out" | head -n 1)
    if [ "$code" -ne 0 ] || [ "$first" != "$expected" ] || [ -n "$err" ]; then
        echo "FAIL: dazudozuv$args: exit $code, first line '$first' (expected '$expected'), stderr '$err'"
        failures=$((failures + 1))
    else
        echo "ok: dazudozuv$args"
    fi
}

check --version -- "dazudozuv $version"
check -v -- "dazudozuv $version"
check --help -- "Utilisation : dazudozuv [OPTION]"
check -h -- "Utilisation : dazudozuv [OPTION]"
check -platform xcb --help -- "Utilisation : dazudozuv [OPTION]"
exit "$failures"
