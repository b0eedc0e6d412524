#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds a static Qt for 64-bit Windows from Debian's own source of the Qt we use on Linux,
# or restores it from the cache, and prints its prefix on standard output.
#
# The cache (scripts/lib/debian_qt.sh) is keyed on the configure options, the toolchain file,
# the Qt source version and the MinGW compiler: only a new machine, or a change to one of
# those, builds it again.
#
#   scripts/windows/qt.sh [work folder, default build/windows-qt]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(realpath -m "${1:-$root/build/windows-qt}")
. "$root/scripts/lib/debian_qt.sh"
toolchain=$root/cmake/mingw-w64-x86_64.cmake

compiler=$(x86_64-w64-mingw32-g++-posix --version | sed -n 1p) # sed reads it all: no broken pipe

options=(
    "${qt_common_options[@]}" "${qt_unused_features[@]}"
    # Each function and datum in its own section, so the program's link (--gc-sections) keeps
    # only what the window reaches.
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
    -DFEATURE_static_runtime=ON
    # Switching OpenGL off alone leaves dynamic OpenGL on, and the Windows plugin fails late.
    -DINPUT_opengl=no -DFEATURE_opengl=OFF
    # Without Direct2D, Qt 6.4 still turns DirectWrite 3 on and the link fails: GDI fonts.
    -DFEATURE_directwrite3=OFF
    # Debian's source drops Qt's copy of the Wintab header.
    -DFEATURE_tabletevent=OFF
    # The platform draws text with GDI: FreeType would be a second font engine never chosen.
    -DFEATURE_freetype=OFF
    # A second platform plugin the program never loads: only its build time.
    -DFEATURE_direct2d=OFF
)

debian_qt_build windows "$work" "$toolchain" "$compiler" "${options[@]}"
