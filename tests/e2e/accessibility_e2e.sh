#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A real screen-reader client plays the real program: a private session bus, the
# accessibility bus a desktop would start, and python3-pyatspi walking the window's tree and
# pressing its buttons (accessibility_e2e.py says what it checks). The clock is frozen at
# 9:05:07 and the time category is Finnish while everything else is C, so the messages read
# back must carry the Finnish separator: "Time: 9.05.07 ...".
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/x_session.sh"
start_x_session

# Replaces the "no bus" of the X session: this test needs one.
fifo=$(mktemp -u)
mkfifo "$fifo"
dbus-daemon --session --nofork --print-address=3 3>"$fifo" 2>/dev/null &
x_session_pids+=($!)
read -r -t 60 DBUS_SESSION_BUS_ADDRESS <"$fifo"
rm -f "$fifo"
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
x_session_pids+=($!)

# A sanitizer build wants its runtime first among the preloaded libraries; faketime's comes
# first here, which is harmless.
env -u LC_ALL LANG=C LC_TIME=fi_FI.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f '2026-12-15 09:05:07' "$binary" &
faketime_pid=$!
x_session_pids+=("$faketime_pid")
wid=$(wait_for_window kelvaror)
# faketime waits for the program as its child; should the test fail, that child is the one
# to end.
pid=$(pgrep -P "$faketime_pid")
add_exit_trap "kill $pid 2>/dev/null || true"
wait_for_paint "$wid"

# Debian's own interpreter: python3-pyatspi is installed for it, whatever else is on PATH.
/usr/bin/python3 "$here/accessibility_e2e.py" "$(basename "$binary")"

wmctrl -i -c "$wid"
status=0
wait "$faketime_pid" || status=$?
[ "$status" = 0 ] || { echo "FAIL: exit code $status after close" >&2; exit 1; }
echo "accessibility e2e: ok"
