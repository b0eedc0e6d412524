# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end tests and the benchmarks: a private X server with a window manager,
# so frame placement and close requests are real. Everything started here ends when the
# calling script does, after whatever its own EXIT trap runs.
. "$(dirname "${BASH_SOURCE[0]}")/exit_trap.sh"

# Processes to end with the session; callers add the programs they start.
x_session_pids=()
# The server's and the window manager's output, kept for when something goes wrong.
x_session_logs=

# True while $1 is a child of this shell that has not ended. A process id that was ours can
# name another process by now (ids are reused, and a busy machine wraps through them within
# minutes): ask the kernel whose child it is before signalling it.
running_child() {
    local stat state parent
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    read -r state parent _ <<<"${stat##*) }"
    [ "$parent" = "$BASHPID" ] && [ "$state" != Z ]
}

x_session_cleanup() {
    local pid ours=()
    for pid in "${x_session_pids[@]}"; do
        running_child "$pid" && ours+=("$pid")
    done
    if [ ${#ours[@]} -gt 0 ]; then
        kill "${ours[@]}" 2>/dev/null || true
        # Five seconds to go on their own, then no more choice.
        for _ in $(seq 100); do
            local left=0
            for pid in "${ours[@]}"; do running_child "$pid" && left=1; done
            [ "$left" = 0 ] && break
            sleep 0.05
        done
        for pid in "${ours[@]}"; do
            running_child "$pid" && kill -KILL "$pid" 2>/dev/null
        done
        wait "${ours[@]}" 2>/dev/null || true
    fi
    [ -z "$x_session_logs" ] || rm -rf "$x_session_logs"
}

x_session_fail() {
    echo "$1" >&2
    local log
    for log in "$x_session_logs"/*.log; do
        [ -s "$log" ] && { echo "--- ${log##*/}" && cat "$log"; } >&2
    done
    return 1
}

# Starts Xvfb on a free display and openbox on it; exports DISPLAY once openbox manages the
# screen, so every window the caller maps from then on gets its frame.
start_x_session() {
    x_session_logs=$(mktemp -d)
    add_exit_trap x_session_cleanup
    local fifo=$x_session_logs/display display
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" \
        >"$x_session_logs/xvfb.log" 2>&1 &
    x_session_pids+=($!)
    # The server writes its display number once it accepts connections.
    read -r -t 60 display <"$fifo" || x_session_fail "Xvfb did not start" || return 1
    export DISPLAY=":$display"
    openbox --sm-disable >"$x_session_logs/openbox.log" 2>&1 &
    local openbox=$!
    x_session_pids+=("$openbox")
    # openbox takes the screen early in its start, and from then on every window mapped goes
    # to it as a request. But it frames windows only from its event loop, and a request that
    # comes before it gets there can wait unseen until some other event wakes it up: the
    # program under test would then never show. So map a window of our own first and keep
    # waking openbox (with a property change on the root window) until it frames that one.
    xev -name x-session-probe >/dev/null 2>&1 &
    local probe=$! probe_id= start=$SECONDS
    x_session_pids+=("$probe")
    until [ -n "$probe_id" ] && xprop -id "$probe_id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '; do
        [ $((SECONDS - start)) -lt 60 ] || x_session_fail "openbox frames no window" || return 1
        running_child "$openbox" || x_session_fail "openbox ended" || return 1
        probe_id=$(xdotool search --name '^x-session-probe$' 2>/dev/null | head -n 1) || true
        xprop -root -f _X_SESSION_PROBE 32c -set _X_SESSION_PROBE "$SECONDS" 2>/dev/null || true
        sleep 0.1
    done
    kill "$probe"
    wait "$probe" 2>/dev/null || true
    # Without a session bus Qt forks a helper at start; there is none to talk to here.
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$x_session_logs}
}

# Waits for the top-level window titled exactly "$1" to be shown and framed by openbox, for
# $2 seconds at most (60); prints its id.
wait_for_window() {
    local id start=$SECONDS
    while [ $((SECONDS - start)) -lt "${2:-60}" ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    echo "no window named $1 appeared" >&2
    return 1
}

# Waits until window $1 shows a painted picture rather than the blank or patterned background
# it has before its first frame, for $2 seconds at most (60).
wait_for_paint() {
    local colours start=$SECONDS
    while [ $((SECONDS - start)) -lt "${2:-60}" ]; do
        colours=$(import -window "$1" -format '%k' info: 2>/dev/null) || colours=0
        [ "${colours:-0}" -gt 16 ] && return 0
        sleep 0.1
    done
    echo "window $1 was never painted" >&2
    return 1
}

# Waits up to $2 seconds for our child $1 to end; sets status to its exit code, or says how
# long it kept running. Not in a subshell: only this shell can collect its children.
wait_exit() {
    local pid=$1 limit=$2 start=$SECONDS
    while running_child "$pid" && [ $((SECONDS - start)) -lt "$limit" ]; do
        sleep 0.05
    done
    if running_child "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        status="still running ${limit} s later"
        return
    fi
    status=0
    wait "$pid" || status=$?
}

# Left click at client coordinates of window $1.
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The colour of screen pixel ($2, $3) in screenshot $1, as "r,g,b".
pixel_of() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR==2 { gsub(/[()]/, "", $2); print $2 }' |
        cut -d, -f1-3
}
