#!/usr/bin/env bash
# Cross-builds kelvaror for 64-bit Windows on Debian: installs what it needs, builds (or takes
# from the cache) a static Qt for Windows, builds kelvaror.exe and kelvaror-backtest.exe, and
# packs the installer and the portable zip into build/windows/packages.
#   scripts/build-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh --windows

# The pictures are rendered by the native generator: one renderer for both builds.
cmake -S . -B build/windows-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVAROR_BUILD_TESTS=OFF >/dev/null
cmake --build build/windows-host --target kelvaror_artgen

qt=$(scripts/windows/qt.sh "$root/build/windows-qt")

cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DKELVAROR_BUILD_TESTS=OFF \
      -DKELVAROR_HOST_ARTGEN="$root/build/windows-host/ui/artwork/kelvaror_artgen"
cmake --build build/windows -j "$(nproc)" --target windows_packages reset_message_probe
ls -l build/windows/packages
