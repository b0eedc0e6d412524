#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The web page against the Linux window: takes the Linux window's first frame under a private
# Xvfb, then drives the page in a headless Chromium (web_e2e.py).
#   tests/web/web_e2e.sh SITE NATIVE_BUILD [SHOTS]
# SITE is the built site (build/web), NATIVE_BUILD a Linux build tree with kelvaror and its
# control map (build/test); the screenshots stay in SHOTS (default build/web-shots).
set -euo pipefail
site=$1
native=$2
shots=$(realpath -m "${3:-build/web-shots}")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/kelvaror_session.sh"
binary=$native/app/kelvaror
controls=${KELVAROR_CONTROLS:-$native/ui/artwork/controls/controls.txt}
rm -rf "$shots" && mkdir -p "$shots"

start_x_session
start_kelvaror env LC_ALL=C "$binary"
# The frame after the first may still settle the layout: the window is taken once two looks in
# a row see the same pixels.
previous=
for _ in $(seq 100); do
    current=$(import -window "$wid" -format '%#' info:)
    [ "$current" = "$previous" ] && break
    previous=$current
    sleep 0.1
done
import -window "$wid" "$shots/linux-start.png"
kill "$pid"
wait "$pid" 2>/dev/null || true

/usr/bin/python3 "$here/web_e2e.py" "$site" "$controls" "$shots/linux-start.png" "$shots" \
    "$native/ui/artwork/pictures"
