#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole test suite once more, built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (KELVAROR_SANITIZE=ON). Any report fails the test that caused it: the
# sanitizers stop the process at the first error and a leak ends it with a non-zero code.
# Nothing is suppressed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake --preset asan
cmake --build --preset asan -j "$jobs"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=report_objects=1
# The storm keeps its full 100 000 events here: the slower build is where a stray read shows.
export KELVAROR_STORM_EVENTS=${KELVAROR_STORM_EVENTS:-100000}
# The tests that start the real program under a display server.
display_labels='^(e2e|bench)$'
status=0
ctest --preset asan -j "$jobs" --timeout 3000 -LE "$display_labels" || status=1
# Tests that start the real program under a display server run it without the leak check at
# exit. LSan stops every thread for it, and Qt's D-Bus and X event threads are still running
# then; its tracer now and then crashes on them ("Tracer caught signal 11") and the program
# exits 1. ASan and UBSan still watch these runs; the program's leaks are checked by
# memcheck_e2e (valgrind, normal build) and the window's by the offscreen tests above.
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 \
    ctest --preset asan -j "$jobs" --timeout 3000 -L "$display_labels" || status=1
exit "$status"
