# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that drive the real program (the end-to-end tests, the soak, the Wine
# test): the private X session with openbox, the control map to click by, and the program
# started as a child of the session. What they all open with, in one place.
kelvaror_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$kelvaror_lib/x_session.sh"
. "$kelvaror_lib/controls.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The scripts run under `set -e`: a step that fails ends them at once. Say which, rather than
# end without a word.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND (exit status $?)" >&2' ERR

# Milliseconds since the epoch.
now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Runs "$@" every 0.1 s until it succeeds, KELVAROR_WAIT_S seconds (60) at most, and fails
# naming $1 if it never does; sets waited_ms to how long it took. What the program does is
# waited for, not given a time: a busy machine only takes longer.
wait_until() {
    local what=$1 start limit=${KELVAROR_WAIT_S:-60}
    shift
    start=$(now_ms)
    until "$@"; do
        [ $(($(now_ms) - start)) -lt $((limit * 1000)) ] || fail "$what: not within $limit s"
        sleep 0.1
    done
    waited_ms=$(($(now_ms) - start))
}

# Reads the control map of the build that holds the kelvaror binary $1, starts the private X
# session and makes `shots`, a scratch folder removed at exit.
open_session() {
    load_controls "$1" || return 1
    start_x_session || return 1
    shots=$(mktemp -d)
    add_exit_trap 'rm -rf "$shots"'
}

# Runs the command "$@" (the program, or a tool that runs it) in the background, ended with
# the session, and waits up to KELVAROR_START_S seconds (60) for its window to be framed and
# painted; sets pid and wid.
start_kelvaror() {
    local limit=${KELVAROR_START_S:-60}
    "$@" &
    pid=$!
    x_session_pids+=("$pid")
    wid=$(wait_for_window kelvaror "$limit") || return 1
    wait_for_paint "$wid" "$limit"
}
