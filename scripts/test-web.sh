#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The web build's tests: builds the site (scripts/build-web.sh), then drives the page in a
# headless Chromium against the Linux window: first frame, clicks and taps, the zero pause,
# the time by the browser's language, a dense screen, reload, a failed download.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
# From the Linux test build: the window to compare with, and where the controls lie.
cmake --preset test >/dev/null
cmake --build --preset test --target kelvaror kelvaror_controls
tests/web/web_e2e.sh build/web build/test
