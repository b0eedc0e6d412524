#!/usr/bin/env bash
# The Windows build's tests: cross-builds it (scripts/build-windows.sh), then runs it under
# Wine on a private Xvfb: installer, window, clicks, close, renamed copy, the user's time
# settings, uninstaller, and kelvaror-backtest.exe against the Linux tool.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh
# The Linux tool to compare reports with; any native build has it.
cmake --build build/windows-host --target kelvaror-backtest
tests/windows/wine_e2e.sh build/windows build/windows-host/tools/backtest/kelvaror-backtest
