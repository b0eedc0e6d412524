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
. "$root/tests/e2e/screen_state.sh"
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

# Each click is followed by waiting for what it draws, however slowly the program runs under
# valgrind; how long each took is reported.
KELVAROR_WAIT_S=${KELVAROR_WAIT_S:-300}
remember_start @Tmanoqui1 @Tmanoqui2 dollaro5
timings=()
click() { # control, what it draws, the check it waits on
    click_control "$wid" "$1"
    wait_until "$2" "${@:3}"
    timings+=("$1 ${waited_ms} ms")
}
click button5 "the note over 5" drawn dollaro5
click button7 "the low hand (bet low)" drawn @Tmanoqui1
click Tastoreset "the reset" undrawn @Tmanoqui1
click button30 "the high hand (bet high at once)" drawn @Tmanoqui2
click Tastoreset "the reset" undrawn @Tmanoqui2
before=$(look messaggi)
# The first look that differs is the zero message: a later one may meet the reset already.
zero_shown() {
    zero=$(look messaggi)
    [ "$zero" != "$before" ]
}
click button0 "the zero message" zero_shown
wait_until "the reset after the pause" looks_other "$zero" messaggi
timings+=("pause ${waited_ms} ms")
echo "memcheck: waited for each click's effect: ${timings[*]}"
wmctrl -i -c "$wid"
wait_exit "$pid" "$KELVAROR_WAIT_S"

# Without its summary the log cannot be judged: valgrind was stopped before the end.
grep -q 'ERROR SUMMARY' "$log" || fail "no summary from valgrind (exit: $status), see $log"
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
