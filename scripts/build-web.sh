#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds kelvaror as a web page with Debian's emscripten: installs what it needs, builds
# (or takes from the cache) a static single-threaded Qt for WebAssembly, builds kelvaror, and
# puts the static site together in build/web: index.html, kelvaror.js, kelvaror.wasm, Qt's
# loader, the icons and the web-app manifest, with the brotli and gzip copies a static host
# serves in their stead (file.br, file.gz). Serve it with any static host, e.g.
#   python3 -m http.server -d build/web
#   scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/web_env.sh
web_build_env
. scripts/lib/debian_qt.sh
qt_configure web build/web-cmake "$KELVAROR_WEB_QT"
cmake --build --preset web -j "$(nproc)"
rm -rf build/web
cmake --install build/web-cmake --prefix build/web --component web >/dev/null
scripts/web/precompress.sh build/web
ls -l build/web
