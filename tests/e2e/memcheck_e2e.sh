#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# valgrind memcheck over the real program under a private Xvfb with openbox: start-up, a few
# clicks (an advice, reset, a shortcut, zero with its pause) and a window-manager close.
#
#   tests/e2e/memcheck_e2e.sh [binary]
#
# The default binary is the test preset's, build/test/app/kelvaror (cmake --preset test): a
# RelWithDebInfo build without the sanitizers, which gives readable stacks. Prints valgrind's ERROR SUMMARY and leak summary. Exits 1 on any invalid read or
# write, use of uninitialised memory or bad free, a definite leak of our own code, or an exit
# code other than 0. Leaks inside Qt, fontconfig and the X libraries are theirs and only
# reported (a thread of Qt's still running at exit shows as "possibly lost");
# tests/sanitizers/memcheck.supp names the few reports from system libraries known to be
# harmless. MEMCHECK_LOG names a file to keep valgrind's log in.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
binary=${1:-$root/build/test/app/kelvaror}
log=${MEMCHECK_LOG:-$(mktemp)}
[ -x "$binary" ] || { echo "no binary at $binary" >&2; exit 2; }

. "$root/scripts/lib/kelvaror_session.sh"
open_session "$binary"
# No GL under Xvfb anyway; skip probing for it so the log holds only our run.
export QT_XCB_GL_INTEGRATION=none

# Start-up under valgrind is slow, slower still on a busy machine.
KELVAROR_START_S=300 start_kelvaror \
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite \
    --track-origins=yes --num-callers=40 --fullpath-after= \
    --suppressions="$root/tests/sanitizers/memcheck.supp" --log-file="$log" "$binary" ||
    fail "no window under valgrind"

click() { click_control "$wid" "$1"; sleep 1.5; }
click button5
click button7 # bet low
click Tastoreset
click button30 # bet high at once
click Tastoreset
click button0 # message, pause, reset
sleep 3
wmctrl -i -c "$wid"
wait_exit "$pid" 120

grep -E 'ERROR SUMMARY|definitely lost:|indirectly lost:|possibly lost:|still reachable:' "$log" |
    sed 's/^==[0-9]*== */memcheck: /'
fail=0
[ "$status" = 0 ] || { echo "FAIL: exit code $status" >&2; fail=1; }
if grep -qE 'Invalid (read|write|free)|Mismatched free|overlap' "$log"; then
    echo "FAIL: invalid memory accesses, see $log" >&2
    fail=1
fi
# Records (blocks of the log between blank lines) that are ours: the first frame of the
# stack that is neither the allocator, the C or C++ runtime nor a header inlined into the
# caller lies in this repository. Every stack passes through main, so "any frame" would
# claim Qt's own reports too.
ours() {
    awk -v root="$root" -v what="$1" '
        /^==[0-9]+== *$/ { if (inrec && hit) n++; inrec = 0; hit = 0; decided = 0; next }
        index($0, what) { inrec = 1; next }
        inrec && !decided && /^==[0-9]+== +(at|by) 0x/ {
            if ($0 ~ /vgpreload|libc\.so|libstdc\+\+|sysdeps|\(\/usr\/include\//) next
            hit = index($0, root) > 0; decided = 1
        }
        END { print n + 0 }' "$log"
}
leaks=$(ours "definitely lost in loss record")
uninit=$(ours "uninitialised")
echo "memcheck: definite leaks through our code: $leaks, uses of uninitialised memory: $uninit"
echo "memcheck: log in $log"
[ "$leaks" = 0 ] && [ "$uninit" = 0 ] || fail=1
exit "$fail"
