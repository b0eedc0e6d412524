#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build under Wine, on a private Xvfb with openbox: the installer in silent mode,
# the installed program (window, clicks, close), a renamed copy, the time by the user's locale,
# the uninstaller, and kelvaror-backtest.exe against the Linux build of the tool.
#   tests/windows/wine_e2e.sh <Windows build folder> <Linux test build folder>
# The Linux build gives the control map (where to click) and the tool to compare reports with.
set -euo pipefail
build=$(realpath "$1")
linux=$(realpath "$2")
linux_backtest=$linux/tools/backtest/kelvaror-backtest
. "$(dirname "$0")/../../scripts/lib/kelvaror_session.sh"
open_session "$linux/app/kelvaror"
step() { echo "-- $*"; }

installer=$(ls "$build"/packages/kelvaror-*-setup.exe)
# Qt puts every Windows executable at the top of the build, beside the DLLs it would need.
probe=$build/reset_message_probe.exe

# A Wine prefix of our own, without the Mono and Gecko installers Wine would offer.
scratch=$(mktemp -d)
add_exit_trap 'wineserver --kill 2>/dev/null; rm -rf "$scratch"'
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
step "new Wine prefix"
wine wineboot --init >/dev/null 2>&1
wineserver --wait
c_drive=$WINEPREFIX/drive_c
installed="$c_drive/Program Files/kelvaror"
shortcut="$c_drive/ProgramData/Microsoft/Windows/Start Menu/Programs/kelvaror.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\kelvaror'

step "silent install"
wine "$installer" /S
wineserver --wait
for f in kelvaror.exe kelvaror-backtest.exe uninstall.exe LICENSE.txt OldStandard-LICENSE.txt; do
    [ -f "$installed/$f" ] || fail "the installer left no $f"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
registered=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize; do
    grep -q "^ *$value " <<<"$registered" || fail "the uninstaller's $value is not registered"
done

# Waits for a visible top-level window titled exactly $1 (wmctrl: Wine's windows do not
# always answer xdotool's search); prints its id.
wait_for_wine_window() {
    local id
    for _ in $(seq 600); do
        id=$(wmctrl -l | awk -v t="$1" '{ w = $1; $1 = $2 = $3 = ""; sub(/^ +/, ""); if ($0 == t) print w }' | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    echo "no window titled $1 appeared" >&2
    wmctrl -l >&2
    return 1
}

# Sends a close request to window $1 of our child $2 ($3 names it): it must end with 0.
closes_cleanly() {
    wmctrl -i -c "$1"
    wait_exit "$2" 30
    [ "$status" = 0 ] || fail "$3 after a close request: exit code $status"
}

step "the installed program"
wine "$installed/kelvaror.exe" &
pid=$!
x_session_pids+=("$pid")
wid=$(wait_for_wine_window kelvaror)
info=$(xwininfo -id "$wid")
X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
size="$(awk '/Width:/ { print $2 }' <<<"$info")x$(awk '/Height:/ { print $2 }' <<<"$info")"
[ "$size" = 583x348 ] || fail "client area $size"
# Wine places the window by Windows' frame metrics and openbox then draws a frame of its own
# size around it: the outer corner lands near (256, 242), not on it.
frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')
IFS=', ' read -r left _ top _ <<<"$frame"
dx=$((X - left - 256)) dy=$((Y - top - 242))
[ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] || fail "frame at $((X - left)),$((Y - top))"

shots=$scratch/shots
mkdir -p "$shots"
# Wine's windows do not always answer xdotool's window-relative moves: click on the screen.
click_on() {
    local x y
    read -r x y < <(centre_of "$1")
    xdotool mousemove $((X + x)) $((Y + y)) click 1
    sleep 0.4
}
# Points where the low hand, the low pile and the high hand show, from the control map, as
# the Linux end-to-end test checks them.
read -r -a low_hand < <(visible_point_of Tmanoqui1)
read -r -a low_pile < <(visible_point_of Tsoldi1)
read -r -a high_hand < <(visible_point_of Tmanoqui2)
changed_at() { # screenshot x y: differs from the start screenshot there?
    [ "$(pixel_of "$shots/start.png" $((X + $2)) $((Y + $3)))" != \
        "$(pixel_of "$1" $((X + $2)) $((Y + $3)))" ]
}
wait_for_paint "$wid"
import -window root "$shots/start.png"
click_on button5
click_on button7
import -window root "$shots/five-seven.png"
changed_at "$shots/five-seven.png" "${low_hand[@]}" || fail "no low hand after 5 and 7"
changed_at "$shots/five-seven.png" "${low_pile[@]}" || fail "no low pile after 5 and 7"
changed_at "$shots/five-seven.png" "${high_hand[@]}" && fail "the high hand shows with the low advice"
click_on Tastoreset
import -window root "$shots/reset.png"
changed_at "$shots/reset.png" "${low_hand[@]}" && fail "the low hand stayed after the reset"
changed_at "$shots/reset.png" "${low_pile[@]}" && fail "the low pile stayed after the reset"

closes_cleanly "$wid" "$pid" "kelvaror.exe"

step "a renamed copy"
# The title bar keeps the window's caption; the application title (error reports) is the
# executable's name.
cp "$installed/kelvaror.exe" "$scratch/roulette.exe"
wine "$scratch/roulette.exe" &
pid=$!
x_session_pids+=("$pid")
wid=$(wait_for_wine_window kelvaror)
closes_cleanly "$wid" "$pid" "roulette.exe"
cp "$probe" "$scratch/roulette-probe.exe"
title=$(wine "$scratch/roulette-probe.exe" | tr -d '\r' | sed -n 's/^title: //p')
[ "$title" = roulette-probe ] || fail "a renamed program calls itself '$title'"

step "the time by the user's locale"
# Wine takes the user's locale from the environment. The clock starts at 09:05:07, so any
# second of the first minute will do: a dot and no leading zero, then a colon and a zero.
check_time() { # locale expected-time-pattern
    local message
    message=$(LC_ALL=$1 FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f '@2026-12-15 09:05:07' \
              wine "$probe" | tr -d '\r' | sed -n 's/^message: //p')
    [[ "$message" =~ ^"Time: "$2" Kelvaro Has Been Resetted!"$ ]] ||
        fail "under $1 the reset says '$message'"
}
check_time fi_FI.UTF-8 '9\.05\.[0-5][0-9]'
check_time de_DE.UTF-8 '09:05:[0-5][0-9]'
check_time en_US.UTF-8 '9:05:[0-5][0-9]'

step "kelvaror-backtest.exe"
backtest="$installed/kelvaror-backtest.exe"
for args in "--simulate 3000000 --seed 7" "--simulate 1000000 --seed 3 --la-partage --json"; do
    # shellcheck disable=SC2086
    diff <(wine "$backtest" $args --threads 2) <("$linux_backtest" $args --threads 2) ||
        fail "the Windows report for '$args' differs from the Linux one"
done
printf '5 7\n12 40\n' >"$scratch/spins.txt"
status=0
err=$(cd "$scratch" && wine "$backtest" --spins spins.txt 2>&1 >/dev/null) || status=$?
[ "$status" = 1 ] || fail "a bad spin file ends with $status"
grep -q "spins.txt:2:4: '40' is out of range" <<<"$err" || fail "parser error: $err"

step "uninstall"
wine "$installed/uninstall.exe" /S
wineserver --wait
for _ in $(seq 100); do [ -e "$installed/kelvaror.exe" ] || break; sleep 0.1; done
[ ! -e "$installed/kelvaror.exe" ] || fail "the uninstaller left the program"
[ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstaller left its registry key"
if [ -n "${KELVAROR_E2E_KEEP_SHOTS:-}" ]; then cp "$shots"/*.png "$KELVAROR_E2E_KEEP_SHOTS"/; fi
echo "wine e2e: ok"
