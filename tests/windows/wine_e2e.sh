#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build under Wine, on a private Xvfb with openbox: the installer's paths (per
# user, an upgrade from an older version, refused while kelvaror runs, for all users, and
# each uninstall leaving nothing behind), the installed program (window at 100 % and 150 %,
# clicks, close), a renamed copy, the time by the user's locale, and kelvaror-backtest.exe
# against the Linux build of the tool. Every Wine step has a time limit.
#   tests/windows/wine_e2e.sh <Windows build folder> <Linux test build folder>
# The Linux build gives the control map (where to click) and the tool to compare reports with.
set -euo pipefail
build=$(realpath "$1")
linux=$(realpath "$2")
linux_backtest=$linux/tools/backtest/kelvaror-backtest
# The Windows Qt has no Qt Charts: the tool's help is that of a build without plotting.
linux_backtest_help=$linux/tools/backtest/kelvaror-backtest-without-plot
here=$(dirname "$0")
. "$here/../../scripts/lib/kelvaror_session.sh"
open_session "$linux/app/kelvaror"
step() { echo "-- $* ($SECONDS s)"; }

installer=$(ls "$build"/packages/kelvaror-*-setup.exe)
# Qt puts every Windows executable at the top of the build, beside the DLLs it would need.
probe=$build/reset_message_probe.exe
# The installer's script, the folder of the files it packs (to pack an older version from) and
# their names, as the build staged and listed them.
nsi=$build/dist/windows/kelvaror.nsi
nsi_define() { sed -n "s/^!define \/ifndef $1 \"\(.*\)\"$/\1/p" "$nsi"; }
stage=$(nsi_define STAGE)
mapfile -t shipped <"$build/dist/windows/shipped-files.txt"
[ ${#shipped[@]} -gt 0 ] && [ -d "$stage" ] || fail "no staged files in '$stage'"

scratch=$(mktemp -d)
# The server may have gone already (it leaves a few seconds after its last client), and then
# --kill fails: that must not turn a passed run into a failed one at exit.
add_exit_trap '{ timeout 30 wineserver --kill 2>/dev/null || true; }; rm -rf "$scratch"'
. "$here/wine_steps.sh"
step "new Wine prefix"
new_wine_prefix "$scratch/prefix"

# Where Windows puts what each mode installs, as Wine answers.
folders=$scratch/folders.txt
within 60 "cmd" wine cmd /c 'echo %LOCALAPPDATA%&echo %APPDATA%&echo %ProgramData%&echo %ProgramFiles%' \
    >"$folders" 2>>"$wine_log"
unix_path() { # line $1 of $folders, as a path here
    within 60 "winepath" wine winepath -u "$(sed -n "$1p" "$folders" | tr -d '\r')" 2>>"$wine_log" |
        tr -d '\r'
}
per_user_dir="$(unix_path 1)/Programs/kelvaror"
per_user_menu="$(unix_path 2)/Microsoft/Windows/Start Menu/Programs"
all_users_menu="$(unix_path 3)/Microsoft/Windows/Start Menu/Programs"
all_users_dir="$(unix_path 4)/kelvaror"
wine_steps_done
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\kelvaror'
user_env='HKCU\Environment'
version=$(nsi_define VERSION)

# Runs installer $1 with the options after it; sets status to its exit code. (wine returns
# when the installer does; an all-users run from an account without the rights waits for the
# elevated copy it starts.)
run_installer() {
    status=0
    within 180 "installer ${*:2}" wine "$@" >>"$wine_log" 2>&1 || status=$?
}

# Runs the uninstall command registered under root $1 (HKCU or HKLM) and waits for it. NSIS
# uninstallers copy themselves to the temporary folder and return at once: the copy does the
# work, and ends with the last Windows process.
run_uninstaller() {
    local command
    command=$(reg_value "$1\\$uninstall_key" QuietUninstallString)
    [ -n "$command" ] || fail "no QuietUninstallString under $1"
    # A quoted program, then its options.
    local program=${command#\"} options
    options=${program#*\" }
    program=${program%%\"*}
    # shellcheck disable=SC2086
    within 180 "uninstaller" wine "$program" $options >>"$wine_log" 2>&1 ||
        fail "the uninstaller ended with $?"
    wine_settle
}

# The checks of an install in folder $1 with Start-menu folder $2, registered under root $3
# (HKCU or HKLM) at version $4, with the files of $5; the other root must have no entry.
check_install() {
    local dir=$1 menu=$2 root=$3 want_version=$4 from=$5 other=HKLM f
    [ "$root" = HKCU ] || other=HKCU
    for f in "${shipped[@]}"; do
        cmp -s "$dir/$f" "$from/$f" || fail "$dir/$f is not the packed one"
    done
    [ -f "$dir/uninstall.exe" ] || fail "no uninstaller in $dir"
    [ -f "$menu/kelvaror.lnk" ] || fail "no Start-menu shortcut in $menu"
    [ -f "$menu/kelvaror-backtest.lnk" ] || fail "no kelvaror-backtest shortcut in $menu"
    local value got
    for value in DisplayName Publisher DisplayIcon UninstallString EstimatedSize; do
        [ -n "$(reg_value "$root\\$uninstall_key" "$value")" ] ||
            fail "the uninstaller's $value is not registered under $root"
    done
    got=$(reg_value "$root\\$uninstall_key" DisplayVersion)
    [ "$got" = "$want_version" ] || fail "$root registers version '$got', not $want_version"
    ! reg_key_exists "$other\\$uninstall_key" || fail "an entry under $other as well"
    # The Apps list: one entry named kelvaror, whichever key holds it.
    local entries=$scratch/entries.txt
    for root in HKCU HKLM; do
        within 60 "reg query" wine reg query "$root\\${uninstall_key%\\*}" /s \
            >>"$entries" 2>>"$wine_log" || true
    done
    got=$(tr -d '\r' <"$entries" | grep -c '^ *DisplayName *REG_SZ *kelvaror$' || true)
    rm "$entries"
    [ "$got" = 1 ] || fail "$got Apps entries named kelvaror"
}

# The folder of the backtest shortcut and its command line, as the shortcut file spells them
# (UTF-16), and the tool answering --help from a console there.
check_backtest_shortcut() {
    local lnk=$1 dir=$2 windows_dir text
    windows_dir=$(within 60 "winepath" wine winepath -w "$dir" 2>>"$wine_log" | tr -d '\r')
    text=$(strings -el "$lnk")
    grep -qF 'C:\windows\system32\cmd.exe' <<<"$text" || fail "the backtest shortcut opens no console"
    grep -qF '/k kelvaror-backtest.exe --help' <<<"$text" || fail "the backtest shortcut shows no help"
    grep -qF "$windows_dir" <<<"$text" || fail "the backtest shortcut does not open in $windows_dir"
    (cd "$dir" && within 60 "cmd /c kelvaror-backtest.exe --help" \
        wine cmd /c kelvaror-backtest.exe --help >"$scratch/help.txt" 2>>"$wine_log") ||
        fail "kelvaror-backtest --help from the install folder ended with $?"
    cmp -s <(tr -d '\r' <"$scratch/help.txt") <("$linux_backtest_help" --help) ||
        fail "kelvaror-backtest --help in the console differs from that of a Linux build" \
            "without plotting"
}

# Waits up to a minute for a visible top-level window titled exactly $1 (wmctrl: Wine's
# windows do not always answer xdotool's search); prints its id.
wait_for_wine_window() {
    local id start=$SECONDS
    while [ $((SECONDS - start)) -lt 60 ]; do
        id=$(wmctrl -l | awk -v t="$1" '{ w = $1; $1 = $2 = $3 = ""; sub(/^ +/, ""); if ($0 == t) print w }' | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    echo "no window titled $1 appeared" >&2
    wmctrl -l >&2
    return 1
}

# Runs "$@" every 0.1 s until it succeeds, for $1 seconds at most; false if it never did. Sets
# waited_ms to how long it took. (wait_until for what may fail to come and be tried again.)
poll_for() {
    local limit=$1 start
    shift
    start=$(now_ms)
    until "$@"; do
        [ $(($(now_ms) - start)) -lt $((limit * 1000)) ] || return 1
        sleep 0.1
    done
    waited_ms=$(($(now_ms) - start))
}
# How long an installer's page is given to move on after Return before it is pressed again.
PAGE_WAIT_S=10

# Sends a close request to window $1 of our child $2 ($3 names it): it must end with 0.
closes_cleanly() {
    wmctrl -i -c "$1"
    wait_exit "$2" 30
    [ "$status" = 0 ] || fail "$3 after a close request: exit code $status"
}

# An older version to upgrade from: the same programs, licence texts that differ (so the
# upgrade shows that it replaced them), a lower version number.
step "pack an older version"
old_stage=$scratch/old-stage
cp -r "$stage" "$old_stage"
for f in "${shipped[@]}"; do
    [[ $f != *.txt ]] || echo "an older version" >>"$old_stage/$f"
done
old_installer=$scratch/old-setup.exe
makensis -V1 -DVERSION=0.0.1 "-DSTAGE=$old_stage" "-DOUTFILE=$old_installer" "$nsi" ||
    fail "makensis could not pack the older version"

# The user's PATH before: an edit must keep every entry as it was.
user_path='C:\tools;%SystemRoot%\my tools'
within 60 "reg add" wine reg add "$user_env" /v Path /t REG_EXPAND_SZ /d "$user_path" /f \
    >>"$wine_log" 2>&1
wine_settle
prefix_picture >"$scratch/before.txt"

step "per-user install of the older version, PATH too long to edit"
# NSIS strings end at 1024 characters: a longer PATH must stay untouched, not come back cut.
long_path="$user_path;$(printf 'C:\\long\\%04d;' $(seq 100))C:\\end"
within 60 "reg add" wine reg add "$user_env" /v Path /t REG_EXPAND_SZ /d "$long_path" /f \
    >>"$wine_log" 2>&1
run_installer "$old_installer" /S /AddToPath
[ "$status" = 0 ] || fail "the per-user install ended with $status"
check_install "$per_user_dir" "$per_user_menu" HKCU 0.0.1 "$old_stage"
[ "$(reg_value "$user_env" Path)" = "$long_path" ] || fail "the installer changed a long PATH"
[ -z "$(reg_value "HKCU\\$uninstall_key" PathEntry)" ] || fail "a PATH entry recorded but not made"
within 60 "reg add" wine reg add "$user_env" /v Path /t REG_EXPAND_SZ /d "$user_path" /f \
    >>"$wine_log" 2>&1

step "the install refused while kelvaror runs"
wine "$per_user_dir/kelvaror.exe" 2>>"$wine_log" &
pid=$!
x_session_pids+=("$pid")
wid=$(wait_for_wine_window kelvaror)
wait_for_paint "$wid"
(cd "$per_user_dir" && md5sum ./*) >"$scratch/files-before.txt"
run_installer "$installer" /S
[ "$status" = 2 ] || fail "the installer ran over a running kelvaror: exit code $status"
(cd "$per_user_dir" && md5sum ./*) | cmp -s - "$scratch/files-before.txt" ||
    fail "the refused install changed the installed files"
[ "$(reg_value "HKCU\\$uninstall_key" DisplayVersion)" = 0.0.1 ] ||
    fail "the refused install changed the registered version"
closes_cleanly "$wid" "$pid" "kelvaror.exe (the older version)"

step "upgrade in place, with the folder put on PATH"
run_installer "$installer" /S /AddToPath
[ "$status" = 0 ] || fail "the upgrade ended with $status"
check_install "$per_user_dir" "$per_user_menu" HKCU "$version" "$stage"
per_user_windows_dir=$(within 60 "winepath" wine winepath -w "$per_user_dir" 2>>"$wine_log" | tr -d '\r')
[ "$(reg_value "$user_env" Path)" = "$user_path;$per_user_windows_dir" ] ||
    fail "PATH after the install: $(reg_value "$user_env" Path), expected it to be" \
        "'$user_path;$per_user_windows_dir'"
check_backtest_shortcut "$per_user_menu/kelvaror-backtest.lnk" "$per_user_dir"

step "the same version again: a repair"
rm "$per_user_dir/LICENSE.txt"
run_installer "$installer" /S /AddToPath
[ "$status" = 0 ] || fail "the repair ended with $status"
check_install "$per_user_dir" "$per_user_menu" HKCU "$version" "$stage"
[ "$(reg_value "$user_env" Path)" = "$user_path;$per_user_windows_dir" ] ||
    fail "PATH after the repair: $(reg_value "$user_env" Path)"
installed=$per_user_dir

step "the installer's pages, by keyboard: a repair, then Run kelvaror"
wine "$installer" 2>>"$wine_log" &
setup_pid=$!
x_session_pids+=("$setup_pid")
setup=$(wait_for_wine_window "kelvaror Setup")
wait_for_paint "$setup"
import -window "$setup" "$shots/installer-first-page.png"
# Next on every page (Return presses the default button; it does nothing while the files are
# being copied, and that page moves on by itself), then Finish with "Run kelvaror" ticked, as
# it is by default. Each Return once the page has come and holds still; pressed again when
# the page does not move on within a while, as when the key went to no window.
# (import waits for a window that is not on screen, as the setup's while it closes: asked only
# of a window that shows, and bounded for one that goes meanwhile.)
window_digest() {
    xwininfo -id "$setup" 2>/dev/null | grep -q 'Map State: IsViewable' &&
        timeout 5 import -window "$setup" -format '%#' info: 2>/dev/null || echo gone
}
page_moved_on() { # the setup's window shows otherwise than digest $1, or the installer ended
    ! running_child "$setup_pid" || [ "$(window_digest)" != "$1" ]
}
page_still() { # the setup's window shows the same twice in a row, or the installer ended
    local first
    running_child "$setup_pid" || return 0
    first=$(window_digest)
    ! running_child "$setup_pid" || [ "$(window_digest)" = "$first" ]
}
start=$SECONDS
while running_child "$setup_pid" && [ $((SECONDS - start)) -lt 120 ]; do
    poll_for "$PAGE_WAIT_S" page_still || true
    running_child "$setup_pid" || break
    page=$(window_digest)
    xdotool windowactivate "$setup" 2>/dev/null && xdotool key Return
    if poll_for "$PAGE_WAIT_S" page_moved_on "$page"; then
        echo "wine e2e: the installer's window changed ${waited_ms} ms after Return"
    else
        echo "wine e2e: the installer's page stayed $PAGE_WAIT_S s after Return: again"
    fi
done
wait_exit "$setup_pid" 5
[ "$status" = 0 ] || fail "the installer's pages: $status"
# Started by Explorer, not by the installer: not our child, so closed by its window.
wid=$(wait_for_wine_window kelvaror)
wmctrl -i -c "$wid"
wine_settle

# The installed program at $1 percent of the usual size (Windows' display scaling): the client
# area, the frame where the description puts it (at 100 %), 5 then 7 clicked at their scaled
# centres drawing the low pointer and pile and not the high one, reset clearing them, and a
# close request ending it with 0.
window_checks() {
    local scale=$1 want_x want_y width height
    scaled() { echo $((($1 * scale + 50) / 100)); }
    wine "$installed/kelvaror.exe" 2>>"$wine_log" &
    pid=$!
    x_session_pids+=("$pid")
    wid=$(wait_for_wine_window kelvaror)
    read -r want_x want_y width height < <(rect_of kelvaror)
    local info size
    info=$(xwininfo -id "$wid")
    X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    size="$(awk '/Width:/ { print $2 }' <<<"$info")x$(awk '/Height:/ { print $2 }' <<<"$info")"
    [ "$size" = "$(scaled "$width")x$(scaled "$height")" ] || fail "at $scale %: client area $size"
    if [ "$scale" = 100 ]; then
        # Wine places the window by Windows' frame metrics and openbox then draws a frame of
        # its own size around it: the outer corner lands near the described one, not on it.
        local frame left top dx dy
        frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')
        IFS=', ' read -r left _ top _ <<<"$frame"
        dx=$((X - left - want_x)) dy=$((Y - top - want_y))
        [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] || fail "frame at $((X - left)),$((Y - top))"
    fi
    # Wine's windows do not always answer xdotool's window-relative moves: click on the screen.
    click_on() {
        local x y
        read -r x y < <(centre_of "$1")
        xdotool mousemove $((X + $(scaled "$x"))) $((Y + $(scaled "$y"))) click 1
    }
    # Where the low hand, the low pile and the high hand show, from the control map, as the
    # Linux end-to-end test checks them.
    local low_hand low_pile high_hand
    read -r -a low_hand < <(visible_point_of Tmanoqui1)
    read -r -a low_pile < <(visible_point_of Tsoldi1)
    read -r -a high_hand < <(visible_point_of Tmanoqui2)
    local start_shot=$shots/start-$scale.png five_seven=$shots/five-seven-$scale.png
    local reset=$shots/reset-$scale.png
    changed_at() { # screenshot x y: differs from the start screenshot there?
        local x=$((X + $(scaled "$2"))) y=$((Y + $(scaled "$3")))
        [ "$(pixel_of "$start_shot" "$x" "$y")" != "$(pixel_of "$1" "$x" "$y")" ]
    }
    # The screen now against the start: what each click draws is waited for, however long a
    # busy machine takes; the checks of what must not show come after.
    local now=$shots/now-$scale.png
    shows_at() { import -window root "$now" && changed_at "$now" "$@"; }
    cleared_at() { import -window root "$now" && ! changed_at "$now" "$@"; }
    note_shown() { # control $1: any pixel of it differs from the start?
        local x y w h crop differ
        read -r x y w h < <(rect_of "$1")
        crop="$(scaled "$w")x$(scaled "$h")+$((X + $(scaled "$x")))+$((Y + $(scaled "$y")))"
        import -window root "$now" || return 1
        differ=$(compare -metric AE "$start_shot[$crop]" "$now[$crop]" null: 2>&1) || true
        [[ $differ =~ ^[0-9]+$ ]] || fail "cannot compare the screen over $1: $differ"
        [ "$differ" -gt 0 ]
    }
    waited() { echo "wine e2e: at $scale %: $1 after ${waited_ms} ms"; }
    wait_for_paint "$wid"
    import -window root "$start_shot"
    click_on button5
    wait_until "at $scale %: the note over 5" note_shown dollaro5 && waited "the note over 5"
    click_on button7
    wait_until "at $scale %: the low hand after 5 and 7" shows_at "${low_hand[@]}"
    wait_until "at $scale %: the low pile after 5 and 7" shows_at "${low_pile[@]}" &&
        waited "the low advice"
    import -window root "$five_seven"
    changed_at "$five_seven" "${low_hand[@]}" || fail "at $scale %: no low hand after 5 and 7"
    changed_at "$five_seven" "${low_pile[@]}" || fail "at $scale %: no low pile after 5 and 7"
    changed_at "$five_seven" "${high_hand[@]}" && fail "at $scale %: the high hand shows with the low advice"
    click_on Tastoreset
    wait_until "at $scale %: the low hand gone after the reset" cleared_at "${low_hand[@]}"
    wait_until "at $scale %: the low pile gone after the reset" cleared_at "${low_pile[@]}" &&
        waited "the reset"
    import -window root "$reset"
    changed_at "$reset" "${low_hand[@]}" && fail "at $scale %: the low hand stayed after the reset"
    changed_at "$reset" "${low_pile[@]}" && fail "at $scale %: the low pile stayed after the reset"
    closes_cleanly "$wid" "$pid" "kelvaror.exe at $scale %"
}

step "the installed program"
window_checks 100

step "the installed program at 150 %"
desktop='HKCU\Control Panel\Desktop'
within 60 "reg add" wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 144 /f >>"$wine_log" 2>&1
# Wine reads the scale when its server starts.
wine_settle
window_checks 150
within 60 "reg delete" wine reg delete "$desktop" /v LogPixels /f >>"$wine_log" 2>&1
wine_settle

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
within 120 "probe" wine "$scratch/roulette-probe.exe" >"$scratch/probe.txt" 2>>"$wine_log"
title=$(tr -d '\r' <"$scratch/probe.txt" | sed -n 's/^title: //p')
[ "$title" = roulette-probe ] || fail "a renamed program calls itself '$title'"

step "the time by the user's locale"
# Wine takes the user's locale from the environment. The clock starts at 09:05:07, so any
# second of the first minute will do: a dot and no leading zero, then a colon and a zero.
check_time() { # locale expected-time-pattern
    local message
    LC_ALL=$1 FAKETIME_DONT_FAKE_MONOTONIC=1 within 120 "probe under $1" \
        faketime -f '@2026-12-15 09:05:07' wine "$probe" >"$scratch/probe.txt" 2>>"$wine_log"
    message=$(tr -d '\r' <"$scratch/probe.txt" | sed -n 's/^message: //p')
    [[ "$message" =~ ^"Time: "$2" Kelvaro Has Been Resetted!"$ ]] ||
        fail "under $1 the reset says '$message'"
}
check_time fi_FI.UTF-8 '9\.05\.[0-5][0-9]'
check_time de_DE.UTF-8 '09:05:[0-5][0-9]'
check_time en_US.UTF-8 '9:05:[0-5][0-9]'

step "kelvaror-backtest.exe"
backtest="$installed/kelvaror-backtest.exe"
for args in "--simulate 3000000 --seed 7" "--simulate 1000000 --seed 3 --la-partage --json"; do
    read -r -a argv <<<"$args --threads 2"
    within 600 "kelvaror-backtest.exe $args" wine "$backtest" "${argv[@]}" \
        >"$scratch/report.txt" 2>>"$wine_log"
    diff "$scratch/report.txt" <("$linux_backtest" "${argv[@]}") ||
        fail "the Windows report for '$args' differs from the Linux one"
done
printf '5 7\n12 40\n' >"$scratch/spins.txt"
status=0
(cd "$scratch" && within 120 "kelvaror-backtest.exe --spins" wine "$backtest" --spins spins.txt \
    2>"$scratch/err.txt" >/dev/null) || status=$?
err=$(cat "$scratch/err.txt")
[ "$status" = 1 ] || fail "a bad spin file ends with $status"
grep -q "spins.txt:2:4: '40' is out of range" <<<"$err" || fail "parser error: $err"
# What its help leaves out, it refuses.
status=0
within 120 "kelvaror-backtest.exe --plot" wine "$backtest" --simulate 10 --plot a.png \
    2>"$scratch/err.txt" >/dev/null || status=$?
[ "$status" = 2 ] && grep -q "plotting is not built into" "$scratch/err.txt" ||
    fail "--plot: exit code $status, $(cat "$scratch/err.txt")"

step "uninstall (per user)"
run_uninstaller HKCU
# Files, shortcuts, Apps entry, PATH entry: the prefix as it was before the first install.
prefix_picture >"$scratch/after.txt"
diff "$scratch/before.txt" "$scratch/after.txt" >&2 || fail "the per-user uninstall left the above"

step "install for all users"
run_installer "$installer" /S /AllUsers /AddToPath
[ "$status" = 0 ] || fail "the all-users install ended with $status"
check_install "$all_users_dir" "$all_users_menu" HKLM "$version" "$stage"
system_env='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
all_users_windows_dir=$(within 60 "winepath" wine winepath -w "$all_users_dir" 2>>"$wine_log" | tr -d '\r')
[[ "$(reg_value "$system_env" Path)" == *";$all_users_windows_dir" ]] ||
    fail "the system PATH after the all-users install: $(reg_value "$system_env" Path)," \
        "expected it to end with ';$all_users_windows_dir'"
[ "$(reg_value "$user_env" Path)" = "$user_path" ] || fail "the all-users install changed the user's PATH"
check_backtest_shortcut "$all_users_menu/kelvaror-backtest.lnk" "$all_users_dir"

step "uninstall (all users), started from its folder without options"
within 180 "uninstaller" wine "$all_users_dir/uninstall.exe" /S >>"$wine_log" 2>&1 ||
    fail "the uninstaller ended with $?"
wine_settle
prefix_picture >"$scratch/after.txt"
diff "$scratch/before.txt" "$scratch/after.txt" >&2 || fail "the all-users uninstall left the above"
wine_steps_done
if [ -n "${KELVAROR_E2E_KEEP_SHOTS:-}" ]; then cp "$shots"/*.png "$KELVAROR_E2E_KEEP_SHOTS"/; fi
echo "wine e2e: ok"
