#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build's tests: cross-builds it (scripts/build-windows.sh; KELVAROR_WINDOWS_QT
# names a Windows Qt to use instead of scripts/windows/qt.sh's), then runs it under Wine on a
# private Xvfb: the installer's paths (per user, upgrade, refused while kelvaror runs, for all
# users, each uninstall), window, clicks and close at 100 % and 150 %, renamed copy, the time
# by the user's locale, and kelvaror-backtest.exe against the Linux tool.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh
cmake --build --preset windows --target reset_message_probe
# From the Linux test build: where the controls lie, and the tool to compare reports and help
# with (help as a build without plotting gives it).
cmake --preset test >/dev/null
cmake --build --preset test --target kelvaror_controls kelvaror-backtest \
    kelvaror-backtest-without-plot
tests/windows/wine_e2e.sh build/windows build/test
