#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt's WebAssembly build looks for emscripten the way the emsdk lays it out: $EMSDK/.emscripten
# naming EMSCRIPTEN_ROOT, relative to $EMSDK, with emcc under it. Debian installs emscripten in
# /usr/share/emscripten; this makes that layout out of links and prints the folder to use as
# EMSDK.
#   scripts/web/emsdk.sh [folder, default build/web-emsdk]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(realpath -m "${1:-$root/build/web-emsdk}")
src=/usr/share/emscripten
mkdir -p "$dir/upstream/emscripten"
for f in "$src"/* "$src"/.emscripten; do
    ln -sfn "$f" "$dir/upstream/emscripten/$(basename "$f")"
done
for tool in emcc em++ emar emranlib em-config; do
    ln -sfn /usr/bin/$tool "$dir/upstream/emscripten/$tool"
done
echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$dir/.emscripten"
echo "$dir"
