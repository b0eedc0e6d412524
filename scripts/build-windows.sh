#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds kelvaror for 64-bit Windows on Debian: installs what it needs, builds (or takes
# from the cache) a static Qt for Windows, builds kelvaror.exe and kelvaror-backtest.exe, and
# packs the installer and the portable zip into build/windows/packages.
#   scripts/build-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
. scripts/lib/host_tools.sh
build_host_tools

# A Qt given in KELVAROR_WINDOWS_QT is used as it is (one being built elsewhere, or a cached one).
KELVAROR_WINDOWS_QT=${KELVAROR_WINDOWS_QT:-$(scripts/windows/qt.sh)}
export KELVAROR_WINDOWS_QT
. scripts/lib/debian_qt.sh
qt_configure windows build/windows "$KELVAROR_WINDOWS_QT"
cmake --build --preset windows -j "$(nproc)"
ls -l build/windows/packages
