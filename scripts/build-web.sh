#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds kelvaror as a web page with Debian's emscripten: installs what it needs, builds
# (or takes from the cache) a static single-threaded Qt for WebAssembly, builds kelvaror, and
# puts the static site together in build/web: index.html, kelvaror.js, kelvaror.wasm, Qt's
# loader, the icons and the web-app manifest. Serve it with any static host, e.g.
#   python3 -m http.server -d build/web
#   scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web

# The pictures are rendered by the native generator of the release build, as for Windows.
cmake --preset release >/dev/null
cmake --build --preset release --target kelvaror_artgen

KELVAROR_WEB_QT=$(scripts/web/qt.sh)
EMSDK=$(scripts/web/emsdk.sh)
# emscripten's JavaScript tools need the modules Debian installs for node (acorn); emcc, a
# Python program started for every file, runs on Debian's Python.
export KELVAROR_WEB_QT EMSDK NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
cmake --preset web
cmake --build --preset web -j "$(nproc)"
rm -rf build/web
cmake --install build/web-cmake --prefix build/web --component web >/dev/null
ls -l build/web
