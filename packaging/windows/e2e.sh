#!/usr/bin/env bash
# End-to-end test of the Windows program and its installer under wine64, on
# a private Xvfb display, driven with the keyboard (xdotool) and read back
# through the clipboard (Wine's clipboard is the X one; xclip reads it):
#   - the main window's exact title; the French locale's "," in the results;
#   - 2, 3, 1: the six result lines, copied from the result area;
#   - a new separator in the regional settings, announced while it runs;
#   - 1, 0, 1: the warning notice, copied with Ctrl+C;
#   - "abc": the system error box, owned by the application window;
#   - "?" then F1: the Windows help engine is asked for the help file;
#   - "Quitter": the program ends with exit code 0;
#   - started maximised, and minimised then restored;
#   - a screenshot of the window with its results, in Wine's virtual desktop;
#   - the installer: silent install, its files, shortcut and registry entry,
#     then silent uninstall, which removes them all.
# Usage: e2e.sh PROGRAM.exe SETUP.exe [SCREENSHOT.png]
set -euo pipefail
program=$(readlink -f "$1")
setup=$(readlink -f "$2")
shot=${3:-$(dirname "$program")/dazudozuv-wine.png}
program_windows="Z:${program//\//\\}"
wine=/usr/lib/wine/wine64

work=$(mktemp -d /tmp/dazudozuv-e2e.XXXXXX)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  import -window root "${shot%.png}-failure.png" 2>/dev/null && echo "the screen: ${shot%.png}-failure.png" >&2
  exit 1
}

for helper in inspect_box set_decimal; do
  x86_64-w64-mingw32-gcc-posix -municode -O2 -static -o "$work/$helper.exe" \
    "$(dirname "$0")/$helper.c" -lgdi32
done
pass() { echo "ok: $*"; }

# A private display: Xvfb picks a free number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
setup_log=$(dirname "$program")/e2e-wine-setup.log
"$wine" wineboot -i >"$setup_log" 2>&1 || fail "preparing the Wine prefix; its log: $setup_log"
# Every program of this prefix runs in Wine's virtual desktop, which draws
# title bars and moves the keyboard focus as Windows does (without a window
# manager, keys would go to whatever X window is under the pointer).
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >>"$setup_log" 2>&1 &&
  "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f >>"$setup_log" 2>&1 ||
  fail "setting Wine's virtual desktop; the log: $setup_log"
/usr/lib/wine/wineserver -w

# Waits until a window with exactly this title exists; prints its id.
wait_window() {
  local title=$1 id pattern
  # xdotool takes a regular expression; the zero-size application window,
  # which Wine maps as 1x1, carries the same title as the error box.
  pattern=$(printf '%s' "$title" | sed 's/[][\.*^$()+?{}|]/\\&/g')
  for _ in $(seq 150); do
    for id in $(xdotool search --name "^$pattern\$" 2>/dev/null); do
      if [[ $(xdotool getwindowname "$id") == "$title" ]] && xdotool getwindowgeometry "$id" |
        grep -q 'Geometry: [0-9]\{2,\}x'; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.2
  done
  fail "no window titled '$title'"
}
wait_gone() {
  local id=$1
  for _ in $(seq 100); do
    xdotool getwindowname "$id" >/dev/null 2>&1 || return 0
    xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.2
  done
  fail "window $id did not close"
}
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 60 -- "$1"; }
clipboard() {
  # xclip keeps serving the emptied clipboard until someone takes it over.
  : | xclip -selection clipboard >/dev/null 2>&1
  keys "$@"
  sleep 0.5
  timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}
expect_text() {  # what got expected
  [[ $2 == "$3" ]] || fail "$1: expected
$3
got
$2"
  pass "$1"
}

main_title=$'Dazudozuv Second Degr\u00e9  (ax\u00b2+bx+c)=0'

"$wine" "$program" &
app=$!
pids+=($app)
window=$(wait_window "$main_title")
pass "main window titled '$main_title'"
sleep 1

# 2, 3, 1 in the fields (the focus starts in the field for a), Enter; the
# result area is four Tabs on from the field for c.
type_text 2; keys Tab; type_text 3; keys Tab; type_text 1; keys Return
sleep 1
import -window root "$shot"
pass "screenshot in $shot"
keys Tab Tab Tab Tab
result=$(clipboard ctrl+a ctrl+c)
expected="La valeur de Delta est : 1
------------------------------
Le syst\u00e8me admet 2 solutions:
sol1 = -1
et :
sol2 = -0,5"
expect_text "six result lines with the French separator" "$result" "$(printf '%b' "$expected")"

# The user changes the decimal separator in the regional settings while the
# program runs: Windows' broadcast makes the next solve use it.
"$wine" "$work/set_decimal.exe" . || fail "could not change the regional settings"
keys shift+Tab shift+Tab Return   # "Résoudre", from the result area
sleep 1
keys Tab Tab
result=$(clipboard ctrl+a ctrl+c)
grep -qx 'sol2 = -0.5' <<<"$result" || fail "after the settings change: $result"
pass "a change of the regional settings: sol2 = -0.5"
"$wine" "$work/set_decimal.exe" , || fail "could not change the regional settings back"

# 1, 0, 1: the discriminant is negative; the warning notice.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
keys ctrl+a; type_text 1; keys Tab ctrl+a; type_text 0; keys Tab ctrl+a; type_text 1; keys Return
notice=$(wait_window "Avertissement")
framed=$(clipboard ctrl+c)
grep -qF 'Delta Negatif ! Pas de Solutions...' <<<"$framed" || fail "warning notice text: $framed"
pass "warning notice 'Avertissement': Delta Negatif ! Pas de Solutions..."
keys Return
wait_gone "$notice"

# "abc" in the field for a: the system message box (a dialog of the system's
# class), titled with the application title, with the stop icon, the
# message and "OK", owned by the zero-size application window. Wine's box
# copies nothing on Ctrl+C, so a small Windows program reads it.
keys shift+Tab shift+Tab; keys ctrl+a; type_text abc; keys Return
box=$(wait_window "Dazudozuv")
shown=$("$wine" "$work/inspect_box.exe" Dazudozuv | tr -d '\r') || fail "no system message box"
icon=$(sed -n 's/^icon=//p' <<<"$shown")
[[ -n $icon ]] || fail "the error box has no icon: $shown"
expect_text "system error box" "$(grep -v '^icon=' <<<"$shown" | sort)" \
  "$(printf '%s\n' "owner=Dazudozuv 0x0" "button=OK" \
    "text='abc' n'est pas une valeur en virgule flottante correcte." | sort)"
# The stop icon is the red one: most of its square is red.
import -window root "$work/box.png"
red=$(convert "$work/box.png" -crop "$icon" +repage -fuzz 20% -fill white -opaque 'rgb(220,40,40)' \
  -fill black +opaque white -format '%[fx:mean]' info:)
awk -v r="$red" 'BEGIN { exit !(r > 0.25) }' || fail "the error box's icon is not the red stop icon ($red red)"
pass "the error box's icon is the stop icon ($red of it red)"
keys Return
wait_gone "$box"

# "?": the help notice; F1 in it asks the Windows help engine for topic 1
# of the help file, which answers as it does when the file is missing.
geometry=$(xwininfo -id "$window")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
w=$(sed -n 's/.*Width: *//p' <<<"$geometry")
h=$(sed -n 's/.*Height: *//p' <<<"$geometry")
border=$(((w - 386) / 2))
xdotool mousemove $((x + border + 320 + 24)) $((y + h - border - 210 + 8 + 20)) click 1
notice=$(wait_window "Information")
xdotool mousemove 0 0
keys F1
for _ in $(seq 50); do pgrep -f 'winhlp32' >/dev/null && break; sleep 0.2; done
pgrep -f winhlp32 >/dev/null || fail "F1 in the help notice did not start the help engine"
engine=$(wait_window "ERREUR")
answer=$("$wine" "$work/inspect_box.exe" ERREUR | tr -d '\r')
grep -qF 'sh.hlp' <<<"$answer" || fail "the help engine's answer: $answer"
pass "F1 in the help notice: the help engine looks for sh.hlp"
keys n
wait_gone "$engine"
sleep 0.5
"$wine" "$work/inspect_box.exe" ERREUR >/dev/null 2>&1 && fail "the help engine's box is still open"
# The engine keeps the keyboard; the notice's "OK", centred at its foot,
# takes a click.
geometry=$(xwininfo -id "$notice")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
w=$(sed -n 's/.*Width: *//p' <<<"$geometry")
h=$(sed -n 's/.*Height: *//p' <<<"$geometry")
xdotool mousemove $((x + w / 2)) $((y + h - 25)) click 1
sleep 0.3
xdotool mousemove 0 0
wait_gone "$notice"

# Back in the field for a; "Quitter" is five Tabs on.
sleep 0.5
keys Tab Tab Tab Tab Tab space
code=0
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
kill -0 "$app" 2>/dev/null && fail "the program still runs after Quitter"
wait "$app" || code=$?
[[ $code == 0 ]] || fail "exit code $code after Quitter"
pass "Quitter: exit code 0"

# Ends the program with "Quitter" (the focus in the field for a) and waits.
quit_program() {
  keys Tab Tab Tab Tab Tab space
  for _ in $(seq 100); do
    xwininfo -id "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "the program did not end"
}
map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: //p'; }
width() { xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Width: //p'; }

# Started maximised (a shortcut's "Agrandie"): the dialog-style main window
# fills the desktop.
"$wine" start /max "$program_windows"
window=$(wait_window "$main_title")
sleep 1
(($(width "$window") >= 790)) || fail "started maximised, the main window is $(width "$window") wide"
pass "started maximised: the main window fills the desktop"
quit_program "$window"

# Started minimised ("Réduite"): the whole program is on its taskbar button
# (the application window, which Wine draws as an iconic bar); restoring it
# brings the main window back, active, with the focus in the field for a.
"$wine" start /min "$program_windows"
app_window=$(wait_window Dazudozuv)
sleep 1
window=$(xdotool search --name "^Dazudozuv Second" | head -1)
[[ -n $window && $(map_state "$window") == IsUnMapped ]] ||
  fail "started minimised, the main window is $(map_state "$window")"
x=$(xwininfo -id "$app_window" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(xwininfo -id "$app_window" | sed -n 's/.*Absolute upper-left Y: *//p')
xdotool mousemove $((x + 40)) $((y + 10)) click --repeat 2 --delay 100 1
for _ in $(seq 50); do [[ $(map_state "$window") == IsViewable ]] && break; sleep 0.2; done
[[ $(map_state "$window") == IsViewable ]] || fail "restored, the main window is $(map_state "$window")"
xdotool mousemove 0 0
type_text 7
sleep 0.5
typed=$(clipboard ctrl+a ctrl+c)
expect_text "started minimised, then restored: the focus in the field for a" "$typed" 7
keys BackSpace
quit_program "$window"

# The installer, silently, per machine.
"$wine" "$setup" /S
dir="$WINEPREFIX/drive_c/Program Files/Dazudozuv"
[[ -f $dir/dazudozuv.exe && -f $dir/uninstall.exe && -f $dir/COPYING.txt ]] ||
  fail "installed files: $(ls "$dir" 2>&1)"
cmp -s "$dir/dazudozuv.exe" "$program" || fail "the installed program differs"
lnk=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Dazudozuv.lnk' | head -1)
[[ -n $lnk ]] || fail "no Start menu shortcut"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dazudozuv'
entry=$("$wine" reg query "$key" 2>/dev/null | tr -d '\r')
for value in "DisplayName    REG_SZ    Dazudozuv" "DisplayVersion    REG_SZ    1.0.0" \
  "Publisher    REG_SZ    Dazudozuv" 'DisplayIcon    REG_SZ    "C:\Program Files\Dazudozuv\dazudozuv.exe",0' \
  'UninstallString    REG_SZ    "C:\Program Files\Dazudozuv\uninstall.exe"' "EstimatedSize    REG_DWORD"; do
  grep -qF "$value" <<<"$entry" || fail "registry entry lacks '$value':
$entry"
done
pass "installer /S: files, Start menu shortcut, installed-programs entry"

"$wine" "C:\\Program Files\\Dazudozuv\\uninstall.exe" /S
# The uninstaller runs from a copy of itself and returns at once.
for _ in $(seq 100); do [[ -e $dir ]] || break; sleep 0.2; done
[[ ! -e $dir ]] || fail "left behind: $(ls "$dir")"
[[ ! -e $lnk ]] || fail "shortcut left behind"
if "$wine" reg query "$key" >/dev/null 2>&1; then fail "registry entry left behind"; fi
pass "uninstaller /S: everything removed"
echo "windows end-to-end: all passed"
