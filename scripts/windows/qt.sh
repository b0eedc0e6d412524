#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds a static Qt for 64-bit Windows from Debian's own source of the Qt we use on Linux,
# or restores it from the cache, and prints its prefix on standard output.
#
# The cache holds the installed Qt as a zstd tarball, keyed on everything that shapes it:
# the configure options, the toolchain file, the Qt source version and the MinGW compiler.
# Only a new machine (or a change to one of those) builds it again.
#
#   scripts/windows/qt.sh [work folder, default build/windows-qt]
#   KELVAROR_CACHE_DIR  where the tarballs live (default ${XDG_CACHE_HOME:-~/.cache}/kelvaror)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(realpath -m "${1:-$root/build/windows-qt}")
cache=${KELVAROR_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvaror}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
log() { echo "qt.sh: $*" >&2; }

# Same version as the host tools (moc, uic, rcc) the cross build borrows from /usr.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)

# What a one-window program needs: Core, Gui, Widgets, with Qt's own copies of the
# third-party libraries in the source, so nothing else comes from outside.
options=(
    -G Ninja -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_vulkan=OFF
    # Switching OpenGL off alone leaves dynamic OpenGL on, and the Windows plugin fails late.
    -DINPUT_opengl=no -DFEATURE_opengl=OFF
    # Without Direct2D, Qt 6.4 still turns DirectWrite 3 on and the link fails: GDI fonts.
    -DFEATURE_directwrite3=OFF
    # Debian's source drops Qt's copy of the Wintab header.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)

key=$( { printf '%s\n' "${options[@]}" "$qt_version" "$compiler"; cat "$toolchain"; } |
       sha256sum | cut -c1-16)
prefix=$work/qt-$key
tarball=$cache/qt6-windows-$key.tar.zst

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "$prefix"; exit 0
fi
if [ -f "$tarball" ]; then
    log "restoring the Windows Qt from $tarball"
    rm -rf "$prefix.tmp" && mkdir -p "$prefix.tmp"
    tar --zstd -xf "$tarball" -C "$prefix.tmp"
    mv "$prefix.tmp" "$prefix"
    echo "$prefix"; exit 0
fi

log "building the Windows Qt $qt_version (key $key); about 15 minutes on two idle cores"
src=$work/qt-src
rm -rf "$src" "$work/qt-download" && mkdir -p "$work/qt-download"

# deb-src entries of our own, in a private apt configuration: the system's lists stay as
# they are. The suites are those of the system's Debian release.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
cat >"$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename $codename-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $codename-security main
SOURCES
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" -qq update
(cd "$work/qt-download" && apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$qt_version")
dsc=$(ls "$work"/qt-download/qt6-base_*.dsc)
dpkg-source --no-check -x "$dsc" "$src" >&2

build=$work/qt-build
rm -rf "$build" "$prefix.tmp"
start=$(date +%s)
cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_INSTALL_PREFIX="$prefix.tmp" "${options[@]}" >&2
cmake --build "$build" -j "$(nproc)" >&2
cmake --install "$build" >&2
mv "$prefix.tmp" "$prefix"
log "built in $(( $(date +%s) - start )) s"

mkdir -p "$cache"
tar --zstd -cf "$tarball.tmp" -C "$prefix" . && mv "$tarball.tmp" "$tarball"
log "cached as $tarball ($(du -h "$tarball" | cut -f1))"
rm -rf "$build" "$src" "$work/qt-download"
echo "$prefix"
