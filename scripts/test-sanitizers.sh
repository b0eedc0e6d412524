#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole test suite once more, built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (KELVAROR_SANITIZE=ON): the asan workflow preset, whose test presets carry the
# sanitizers' options. Any report fails the test that caused it: the sanitizers stop the
# process at the first error and a leak ends it with a non-zero code. Nothing is suppressed.
#
# Tests that start the real program under a display server (asan-display) run it without the
# leak check at exit. LSan stops every thread for it, and Qt's D-Bus and X event threads are
# still running then; its tracer now and then crashes on them ("Tracer caught signal 11") and
# the program exits 1. ASan and UBSan still watch these runs; the program's leaks are checked by
# memcheck_e2e (valgrind, normal build) and the window's by the offscreen tests (asan).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs cmake --workflow --preset asan
