# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by wine_e2e.sh: a Wine prefix of our own, every Wine step under a time limit, and
# what the tests read of the prefix (registry values, a picture of what an installer can
# touch). Expects fail() and a scratch folder in $scratch.

# Wine's own messages from the steps whose output nobody reads, shown when a step hangs.
wine_log=$scratch/wine.log
: >"$wine_log"
# The test's standard error, for what a step says about itself while its own is redirected.
exec 3>&2

# Runs "$@" (a Wine command, or one that waits for Wine) for at most $1 seconds; $2 names the
# step. A step still running then fails the test with Wine's log and the processes left, so a
# hung Wine ends the stage instead of stalling it. Otherwise returns the command's status.
# A step run in a command substitution ends only that subshell: it leaves a mark that the next
# step, or wine_steps_done, finds.
within() {
    local limit=$1 what=$2 status=0
    shift 2
    wine_steps_done
    timeout -k 5 "$limit" "$@" || status=$?
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        echo "$what" >"$scratch/hung"
        {
            echo "-- $what: still running after $limit s"
            echo "--- Wine's log (last 100 lines)"
            tail -n 100 "$wine_log"
            echo "--- Windows processes"
            ps -eo pid,etime,args | grep -i '[.]exe' || true
        } >&3
        fail "$what: no end within $limit s" 2>&3
    fi
    return "$status"
}

# Fails the test if a step hung in a subshell.
wine_steps_done() {
    [ ! -e "$scratch/hung" ] || fail "$(cat "$scratch/hung"): hung (see above)" 2>&3
}

# A new prefix in $1, without the Mono and Gecko installers Wine would offer and without the
# menu entries and file types Wine would copy to the desktop of whoever runs the test.
new_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    within 300 "wineboot" wine wineboot --init >>"$wine_log" 2>&1
    wine_settle
    c_drive=$WINEPREFIX/drive_c
}

# Waits until no Windows program of the prefix runs any more.
wine_settle() {
    within 120 "wineserver --wait" wineserver --wait >>"$wine_log" 2>&1
}

# Prints value $2 of registry key $1, or nothing when there is none. (Not in a subshell of its
# own, so that a hung query ends the test.)
reg_value() {
    local out=$scratch/reg-query.txt
    within 60 "reg query $1" wine reg query "$1" /v "$2" >"$out" 2>>"$wine_log" || return 0
    tr -d '\r' <"$out" | awk -v v="$2" '$1 == v { $1 = $2 = ""; sub(/^ +/, ""); print }'
}

# True when registry key $1 exists.
reg_key_exists() {
    within 60 "reg query $1" wine reg query "$1" >/dev/null 2>>"$wine_log"
}

# What an installer can leave behind, as text to compare: the files of drive C: (but the
# temporary folders, where Windows itself cleans up) and the registry branches that installers
# write to.
prefix_picture() {
    local export=$scratch/export.reg key
    (cd "$c_drive" && find . -path './users/*/Temp' -prune -o -print | LC_ALL=C sort)
    for key in 'HKCU\Software' 'HKCU\Environment' 'HKLM\Software' \
        'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'; do
        within 120 "reg export $key" wine reg export "$key" "$export" /y >>"$wine_log" 2>&1
        iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r'
    done
}
