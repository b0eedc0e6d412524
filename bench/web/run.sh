#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The web page's weight and first frame: builds the web-bench preset (kelvaror's page and the
# web floor's, alike), prints the bytes the site transfers compressed with brotli and gzip,
# then the first frame of each page in a headless Chromium (first_frame.py).
#   bench/web/run.sh [rounds, default 7]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/web_env.sh
web_build_env
cmake --preset web-bench >/dev/null
cmake --build --preset web-bench -j "$(nproc)"

site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
cmake --install build/web-bench --prefix "$site" --component web >/dev/null
bench=build/web-bench
cp "$bench"/bench/web/{floor.html,kelvaror-bench-floor.js,kelvaror-bench-floor.wasm} "$site/"

# What a browser fetches for each page, compressed as a static host serves it.
weigh() { # files...
    local raw=0 br=0 gz=0 f
    for f in "$@"; do
        raw=$((raw + $(stat -c %s "$f")))
        br=$((br + $(brotli -q 11 -c "$f" | wc -c)))
        gz=$((gz + $(gzip -9 -c "$f" | wc -c)))
    done
    awk -v raw=$raw -v br=$br -v gz=$gz \
        'BEGIN { printf "%.2f MB | %.2f MB | %.2f MB", raw / 1e6, br / 1e6, gz / 1e6 }'
}
echo "| what | bytes | brotli | gzip |"
echo "|---|---|---|---|"
echo "| the whole site | $(weigh $(find "$site" -type f ! -name 'floor.html' ! -name 'kelvaror-bench-floor.*')) |"
echo "| kelvaror.wasm | $(weigh "$site/kelvaror.wasm") |"
echo "| the floor's .wasm | $(weigh "$site/kelvaror-bench-floor.wasm") |"
echo
/usr/bin/python3 bench/web/first_frame.py "$site" "${1:-7}"
