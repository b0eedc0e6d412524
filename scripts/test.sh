#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up, builds and runs the whole test suite: unit tests, offscreen GUI tests and the
# end-to-end tests, which start their own X server; then the Windows build under Wine and the
# web build in a headless Chromium.
# Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs cmake --workflow --preset test

# The backtest tool's spin reader and command line under libFuzzer (clang), a minute each, one
# after the other.
CMAKE_BUILD_PARALLEL_LEVEL=$jobs cmake --workflow --preset fuzz

# The same suite once more under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
scripts/test-sanitizers.sh

# The Windows build, cross-compiled here, and its end-to-end test under Wine.
scripts/test-windows.sh

# The web page, cross-compiled here, and its end-to-end test in a headless Chromium.
scripts/test-web.sh
