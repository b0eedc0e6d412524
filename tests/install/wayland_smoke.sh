#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts kelvaror on a headless Weston and checks that it maps its window with the desktop's
# application id and that the compositor presents a frame of it.
#
# Nothing can ask the window to close here: the headless compositor has no input and no close
# binding, and xdg-shell gives other clients no way to close it. So the test ends the program
# with SIGTERM once the frame is presented and expects death by that signal. Whatever does not
# end on SIGTERM within 10 s gets SIGKILL, so the test itself never hangs.
# Usage: wayland_smoke.sh <kelvaror executable> <application id>
set -euo pipefail
program=$1
id=$2
# running_child and wait_exit: ending our own children, with a limit.
. "$(dirname "$0")/../../scripts/lib/x_session.sh"

work=$(mktemp -d) # mode 0700, as a Wayland runtime folder must be
weston_pid=
program_pid=
# Ends our child $1 with SIGTERM, then SIGKILL 10 s later; sets status as wait_exit does.
terminate() {
    status=0
    running_child "$1" || { wait "$1" 2>/dev/null || status=$?; return 0; }
    kill -TERM "$1" 2>/dev/null || true
    wait_exit "$1" 10
}
cleanup() {
    [ -z "$program_pid" ] || terminate "$program_pid"
    [ -z "$weston_pid" ] || terminate "$weston_pid"
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work
weston --backend=headless-backend.so --socket=wayland-kelvaror --no-config --idle-time=0 \
    --log="$work/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$work/wayland-kelvaror" ] && break
    running_child "$weston_pid" || break
    sleep 0.1
done
if [ ! -S "$work/wayland-kelvaror" ]; then
    echo "FAIL: weston did not start" >&2
    cat "$work/weston.log" >&2 || true
    exit 1
fi

# WAYLAND_DEBUG logs every request and event of the connection: the test reads the window's
# life from it. A disabled session bus keeps Qt from forking a bus helper.
WAYLAND_DISPLAY=wayland-kelvaror QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$program" >"$work/out.log" 2>"$work/wire.log" &
program_pid=$!

# The frame callback's done event arrives once the compositor has shown a buffer the program
# attached: that is a mapped, painted window.
presented() {
    awk '/-> wl_surface@[0-9]+\.frame\(new id wl_callback@/ {
             match($0, /wl_callback@[0-9]+/); cb[substr($0, RSTART, RLENGTH)] = 1 }
         !/->/ && /wl_callback@[0-9]+\.done\(/ {
             match($0, /wl_callback@[0-9]+/); if (substr($0, RSTART, RLENGTH) in cb) found = 1 }
         END { exit !found }' "$work/wire.log"
}
for _ in $(seq 300); do
    presented && break
    running_child "$program_pid" || break
    sleep 0.1
done

failed=0
presented || { echo "FAIL: no frame of the window was presented" >&2; failed=1; }
grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$id\")" "$work/wire.log" ||
    { echo "FAIL: the window does not report the application id $id" >&2; failed=1; }
grep -q 'xdg_toplevel@[0-9]*\.set_title("kelvaror")' "$work/wire.log" ||
    { echo "FAIL: the window is not titled kelvaror" >&2; failed=1; }

if running_child "$program_pid"; then
    terminate "$program_pid"
    program_pid=
    [ "$status" = 143 ] || { echo "FAIL: exit status $status after SIGTERM, expected 143" >&2; failed=1; }
else
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    echo "FAIL: kelvaror ended by itself with status $status" >&2
    failed=1
fi

# Qt's own complaints (a missing plugin, a protocol error) are faults too.
if grep -v '^\[' "$work/wire.log" | grep -v '^ *$' | grep -q .; then
    echo "FAIL: kelvaror wrote to stderr:" >&2
    grep -v '^\[' "$work/wire.log" >&2
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    echo "--- stdout" >&2
    cat "$work/out.log" >&2
    exit 1
fi
echo "kelvaror presented its window on Wayland as $id"
