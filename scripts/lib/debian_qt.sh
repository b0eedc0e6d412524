# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the cross-built Qts (Windows, web) share: Debian's own source of the Qt we use on Linux,
# fetched through a private apt configuration, and a cache of the installed result keyed on
# everything that shapes it. Sourced by scripts/windows/qt.sh and scripts/web/qt.sh.
#
#   KELVAROR_CACHE_DIR  where the tarballs live (default ${XDG_CACHE_HOME:-~/.cache}/kelvaror)

qt_cache=${KELVAROR_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvaror}

# The version the host tools (moc, uic, rcc) in /usr come from: a cross Qt must match it.
qt_version() { dpkg-query -W -f='${source:Version}' qt6-base-dev; }

# debian_source_fetch WORK PACKAGE VERSION DEST: unpacks Debian's source of PACKAGE=VERSION into
# DEST. The deb-src entries are our own and the system's apt lists stay as they are; the suites
# are those of the system's Debian release, one line each.
debian_source_fetch() {
    local work=$1 package=$2 version=$3 dest=$4
    local apt_dir=$work/apt download=$work/download-$package
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
    local codename keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    cat >"$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main
SOURCES
    local apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
                    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
                    -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
    [ -f "$apt_dir/updated" ] || { apt-get "${apt_opts[@]}" -qq update && touch "$apt_dir/updated"; }
    rm -rf "$download" "$dest" && mkdir -p "$download"
    (cd "$download" && apt-get "${apt_opts[@]}" -qq source --download-only "$package=$version")
    dpkg-source --no-check -x "$download"/"$package"_*.dsc "$dest" >&2
    rm -rf "$download"
}

# What every cross-built Qt shares: a static Core, Gui and Widgets for a one-window program,
# built for size with the host's tools, and with Qt's own copies of the third-party libraries
# in the source, so nothing else comes from outside.
qt_common_options=(
    -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)

# What no code path of the window reaches but Qt would still link in, found object by object in
# the Windows program's link map: widgets and dialogs it never opens (the styles name them), the
# image plugins linked by default that read none of its pictures (JPEG and PNG), document
# formats, other calendars, the MIME database and reader, style sheets and the CSS parser, the
# completer, the file watchers and the unrolled SHA-3. The input dialog, the table and tree
# views and the tab widget stay: the styles name them whatever the features say. Qt 6.4 does
# not build without drag and drop, and its configure wants PCRE2 even without regular
# expressions, so those stay too.
qt_unused_features=(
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
    -DFEATURE_mimetype=OFF -DFEATURE_cssparser=OFF -DFEATURE_completer=OFF
    -DFEATURE_filesystemwatcher=OFF -DFEATURE_sha3_fast=OFF
)

# qt_cache_key TEXT...: a short hash of everything that shapes a build (read from the arguments
# and standard input).
qt_cache_key() { { printf '%s\n' "$@"; cat; } | sha256sum | cut -c1-16; }

# qt_restore PREFIX TARBALL: succeeds if PREFIX holds an installed Qt, restoring it from
# TARBALL when that exists.
qt_restore() {
    local prefix=$1 tarball=$2
    [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ] && return 0
    [ -f "$tarball" ] || return 1
    echo "qt: restoring $tarball" >&2
    rm -rf "$prefix.tmp" && mkdir -p "$prefix.tmp"
    tar --zstd -xf "$tarball" -C "$prefix.tmp"
    mv "$prefix.tmp" "$prefix"
}

# qt_store PREFIX TARBALL: caches an installed Qt.
qt_store() {
    local prefix=$1 tarball=$2
    mkdir -p "$(dirname "$tarball")"
    tar --zstd -cf "$tarball.tmp" -C "$prefix" . && mv "$tarball.tmp" "$tarball"
    echo "qt: cached as $tarball ($(du -h "$tarball" | cut -f1))" >&2
}

# debian_qt_build LABEL WORK TOOLCHAIN COMPILER OPTIONS...: prints the prefix of a static Qt
# for LABEL (windows, web) built from Debian's source with the CMake toolchain file TOOLCHAIN
# and the configure OPTIONS, restoring it from the cache when one was built before with the
# same options, toolchain, Qt version, COMPILER (its version text) and source patches (the
# files named in the array qt_patches, applied with patch -p1, if the caller sets it).
debian_qt_build() {
    local label=$1 work=$2 toolchain=$3 compiler=$4
    shift 4
    local version key prefix tarball src build start
    version=$(qt_version)
    local patches=(${qt_patches[@]+"${qt_patches[@]}"})
    key=$(cat "$toolchain" "${patches[@]}" | qt_cache_key "$@" "$version" "$compiler")
    prefix=$work/qt-$key
    tarball=$qt_cache/qt6-$label-$key.tar.zst
    if qt_restore "$prefix" "$tarball"; then
        echo "$prefix"
        return 0
    fi

    echo "qt: building the $label Qt $version (key $key); 15 to 20 minutes on two idle cores" >&2
    src=$work/qt-src
    build=$work/qt-build
    debian_source_fetch "$work" qt6-base "$version" "$src"
    local patch
    for patch in "${patches[@]}"; do patch -d "$src" -p1 --quiet <"$patch" >&2; done
    rm -rf "$build" "$prefix.tmp"
    start=$(date +%s)
    cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
          -DCMAKE_INSTALL_PREFIX="$prefix.tmp" "$@" >&2
    cmake --build "$build" -j "$(nproc)" >&2
    cmake --install "$build" >&2
    mv "$prefix.tmp" "$prefix"
    echo "qt: built in $(( $(date +%s) - start )) s" >&2
    qt_store "$prefix" "$tarball"
    rm -rf "$build" "$src"
    echo "$prefix"
}

# qt_configure PRESET TREE PREFIX: configures the CMake preset PRESET, whose build tree is TREE,
# against the cross-built Qt in PREFIX. A tree configured against another Qt (a Qt of other
# options has another prefix) keeps that Qt's package folders in its cache whatever the preset's
# toolchain says: it starts afresh.
qt_configure() {
    local preset=$1 tree=$2 prefix=$3 fresh=()
    if [ -f "$tree/CMakeCache.txt" ] && ! grep -q "^Qt6_DIR:PATH=$prefix/" "$tree/CMakeCache.txt"; then
        fresh=(--fresh)
    fi
    cmake --preset "$preset" "${fresh[@]}"
}
