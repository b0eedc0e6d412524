#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds a static, single-threaded Qt for WebAssembly with Debian's emscripten from Debian's
# own source of the Qt we use on Linux, or restores it from the cache, and prints its prefix on
# standard output. The cache key covers the configure options, the source patches, the
# toolchain file, the Qt source version and the emscripten version.
#
#   scripts/web/qt.sh [work folder, default build/web-qt]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(realpath -m "${1:-$root/build/web-qt}")
. "$root/scripts/lib/debian_qt.sh"

. "$root/scripts/lib/web_env.sh"
emscripten_env
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
emcc_version=$(emcc --version | sed -n 1p) # sed reads it all: no broken pipe

# Qt's OpenGL widgets, built wherever OpenGL is, include the file system model's header
# whatever the feature says: that one stays.
unused=()
for option in "${qt_unused_features[@]}"; do
    [ "$option" = -DFEATURE_filesystemmodel=OFF ] || unused+=("$option")
done

qt_patches=()
for patch in no-bundled-faces unused-mime-include truetype-only jpeg-read-only no-regular-expressions; do
    qt_patches+=("$root/scripts/web/$patch.patch")
done
options=(
    "${qt_common_options[@]}" "${unused[@]}"
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    # Qt's WebAssembly platform draws through WebGL, so OpenGL stays; threads need
    # SharedArrayBuffer, which a plain static host cannot give, so they go.
    -DFEATURE_thread=OFF
    # What the page never reaches, beside the list above: gestures, settings (the page keeps
    # nothing between visits but the service worker's cache), regular expressions and PCRE2
    # (no-regular-expressions.patch), and the 16-bit and floating-point painting pipelines (the
    # window and its pictures are 8 bits a channel).
    -DFEATURE_gestures=OFF -DFEATURE_settings=OFF
    -DFEATURE_regularexpression=OFF -DINPUT_pcre=no
    -DFEATURE_raster_64bit=OFF -DFEATURE_raster_fp=OFF
    # HarfBuzz stays: without it Qt lays the messages out on whole-pixel advances, wider than
    # the desktop window's lines.
)

debian_qt_build web "$work" "$toolchain" "$emcc_version" "${options[@]}"
