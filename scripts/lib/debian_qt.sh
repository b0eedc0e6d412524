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
# same options, toolchain, Qt version and COMPILER (its version text).
debian_qt_build() {
    local label=$1 work=$2 toolchain=$3 compiler=$4
    shift 4
    local version key prefix tarball src build start
    version=$(qt_version)
    key=$(qt_cache_key "$@" "$version" "$compiler" <"$toolchain")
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
