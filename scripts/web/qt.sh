#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds a static, single-threaded Qt for WebAssembly with Debian's emscripten from Debian's
# own source of the Qt we use on Linux, or restores it from the cache, and prints its prefix on
# standard output. The cache key covers the configure options, the toolchain file, the Qt
# source version and the emscripten version.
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

# What a one-window program needs: Core, Gui, Widgets. Qt's WebAssembly platform draws through
# WebGL, so OpenGL stays; threads need SharedArrayBuffer, which a plain static host cannot
# give, so they go.
options=(
    -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DBUILD_SHARED_LIBS=OFF -DFEATURE_thread=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)

debian_qt_build web "$work" "$toolchain" "$emcc_version" "${options[@]}"
