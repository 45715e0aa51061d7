#!/bin/sh
# The real program answers --help and --version without a display (no
# DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM, nothing of the session),
# and says in one line that it cannot open its window without one.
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
# Without any display, the window cannot open: one French line on standard
# error, nothing on standard output, exit code 1 (not Qt's abort).
out=$(env -i PATH=/usr/bin:/bin "$program" 2>/tmp/command_line_err.$$)
code=$?
err=$(cat /tmp/command_line_err.$$); rm -f /tmp/command_line_err.$$
lines=$(printf '%s\n' "$err" | wc -l)
case "$err" in
    "dazudozuv : impossible d'ouvrir la fenêtre : aucun affichage graphique"*) said=yes ;;
    *) said=no ;;
esac
if [ "$code" -ne 1 ] || [ "$said" != yes ] || [ "$lines" -ne 1 ] || [ -n "$out" ]; then
    echo "FAIL: dazudozuv without a display: exit $code, stderr '$err', stdout '$out'"
    failures=$((failures + 1))
else
    echo "ok: dazudozuv without a display"
fi
exit "$failures"
