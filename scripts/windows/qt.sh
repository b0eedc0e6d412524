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

# What a one-window program needs: Core, Gui, Widgets, with Qt's own copies of the
# third-party libraries in the source, so nothing else comes from outside.
options=(
    -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel
    # Each function and datum in its own section, so the program's link (--gc-sections) keeps
    # only what the window reaches.
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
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
    # What no code path of the window reaches but Qt would still link in: widgets and dialogs
    # it never opens (the styles name them), the image plugins linked by default that read none
    # of its pictures (JPEG and PNG), document formats, other calendars and the MIME database.
    # The input dialog, the table and tree views and the tab widget stay: the Windows style
    # names them whatever the features say.
    -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_wizard=OFF -DFEATURE_errormessage=OFF
    -DFEATURE_progressdialog=OFF -DFEATURE_undoview=OFF -DFEATURE_columnview=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_lcdnumber=OFF
    -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF -DFEATURE_toolbox=OFF
    -DFEATURE_syntaxhighlighter=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_style_stylesheet=OFF -DFEATURE_dockwidget=OFF -DFEATURE_textbrowser=OFF
    -DFEATURE_scroller=OFF -DFEATURE_splitter=OFF -DFEATURE_filesystemmodel=OFF
    -DFEATURE_systemtrayicon=OFF -DFEATURE_treewidget=OFF -DFEATURE_tablewidget=OFF
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_movie=OFF
    -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_pdf=OFF -DFEATURE_mimetype_database=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_islamiccivilcalendar=OFF
    # The platform draws text with GDI: FreeType would be a second font engine never chosen.
    -DFEATURE_freetype=OFF
    # Nothing of the window reads a MIME type (only the icon loader's theme lookup asks), styles
    # rich text with CSS, completes typing or watches files, and its hashes need not be fast:
    # the MIME reader with its XML parser, the CSS parser, the completer, the file watchers and
    # the unrolled SHA-3 weighed 0.56 MB of the program. The clipboard stays: a Windows
    # message box copies its text with Ctrl+C. Qt 6.4 does not build without drag and drop, and
    # its configure wants PCRE2 even without regular expressions, so those stay too.
    -DFEATURE_mimetype=OFF -DFEATURE_cssparser=OFF -DFEATURE_completer=OFF
    -DFEATURE_filesystemwatcher=OFF -DFEATURE_sha3_fast=OFF
    # A second platform plugin the program never loads: only its build time.
    -DFEATURE_direct2d=OFF
)

debian_qt_build windows "$work" "$toolchain" "$compiler" "${options[@]}"
