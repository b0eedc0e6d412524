#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The web page's weight and speed: builds the web-bench preset (kelvaror's page and the web
# floor's, alike), prints the bytes the site transfers as a static host serves it (its brotli
# and gzip copies), then the first frame of each page in a headless Chromium (first_frame.py),
# and a phone's visits (phone.py): the first view and the time until each page runs on a first
# visit over Fast 4G and Slow 4G with its CPU at a quarter, and kelvaror's offline repeat visit.
#   bench/web/run.sh [first-frame rounds, default 7] [phone rounds, default 3]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/web_env.sh
web_build_env
. scripts/lib/debian_qt.sh
qt_configure web-bench build/web-bench "$KELVAROR_WEB_QT" >/dev/null
cmake --build --preset web-bench -j "$(nproc)"

site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
cmake --install build/web-bench --prefix "$site" --component web >/dev/null
bench=build/web-bench
cp "$bench"/bench/web/{floor.html,kelvaror-bench-floor.js,kelvaror-bench-floor.wasm} "$site/"
scripts/web/precompress.sh "$site"

# What a browser fetches for each file as the host serves it: the brotli or gzip copy where
# there is one, else the file.
served() { # file suffix
    if [ -f "$1.$2" ]; then stat -c %s "$1.$2"; else stat -c %s "$1"; fi
}
weigh() { # files...
    local raw=0 br=0 gz=0 f
    for f in "$@"; do
        raw=$((raw + $(stat -c %s "$f")))
        br=$((br + $(served "$f" br)))
        gz=$((gz + $(served "$f" gz)))
    done
    awk -v raw=$raw -v br=$br -v gz=$gz \
        'BEGIN { printf "%.2f MB | %.2f MB | %.2f MB", raw / 1e6, br / 1e6, gz / 1e6 }'
}
floor_files=(-name 'floor.html*' -o -name 'kelvaror-bench-floor.*')
echo "| what | bytes | brotli | gzip |"
echo "|---|---|---|---|"
echo "| the whole site | $(weigh $(find "$site" -type f ! \( "${floor_files[@]}" -o -name '*.br' -o -name '*.gz' \))) |"
for f in kelvaror.wasm kelvaror.js index.html; do
    echo "| $f | $(weigh "$site/$f") |"
done
echo "| the floor's page | $(weigh "$site"/floor.html "$site"/kelvaror-bench-floor.{js,wasm}) |"
echo
/usr/bin/python3 bench/web/first_frame.py "$site" "${1:-7}"
echo
/usr/bin/python3 bench/web/phone.py "$site" "${2:-3}"
