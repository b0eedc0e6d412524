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

EMSDK=$("$root/scripts/web/emsdk.sh")
export EMSDK
# emscripten's JavaScript tools need the modules Debian installs for node (acorn).
export NODE_PATH=/usr/share/nodejs
# emcc is a Python program started for every file: Debian's Python, not whatever python3 comes
# first on PATH (a version manager's shim costs seconds a call under load).
export EMSDK_PYTHON=/usr/bin/python3
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
version=$(qt_version)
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

key=$(qt_cache_key "${options[@]}" "$version" "$emcc_version" <"$toolchain")
prefix=$work/qt-$key
tarball=$qt_cache/qt6-web-$key.tar.zst
if qt_restore "$prefix" "$tarball"; then
    echo "$prefix"; exit 0
fi

echo "qt.sh: building the web Qt $version (key $key); about 20 minutes on two idle cores" >&2
src=$work/qt-src
debian_source_fetch "$work" qt6-base "$version" "$src"
build=$work/qt-build
rm -rf "$build" "$prefix.tmp"
start=$(date +%s)
cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_INSTALL_PREFIX="$prefix.tmp" "${options[@]}" >&2
cmake --build "$build" -j "$(nproc)" >&2
cmake --install "$build" >&2
mv "$prefix.tmp" "$prefix"
echo "qt.sh: built in $(( $(date +%s) - start )) s" >&2
qt_store "$prefix" "$tarball"
rm -rf "$build" "$src"
echo "$prefix"
