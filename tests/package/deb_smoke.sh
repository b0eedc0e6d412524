#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package, checks it with lintian (no error, no warning, no info tag that is
# not overridden with its reason), installs it as a user would, starts the installed program
# from its desktop entry on a private X server with a window manager, closes the window with a
# real close request, and removes the package again.
# Needs root (or sudo) and the packages of scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

# CI packages the tree the test suite has just built rather than building everything again;
# run alone, the script makes a Release tree of its own.
if [ -n "${KELVAROR_PACKAGE_BUILD:-}" ]; then
    build=$KELVAROR_PACKAGE_BUILD
else
    build=build/package
    cmake --preset package
fi
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/kelvaror_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/kelvaror_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "FAIL: expected one package, found: ${debs[*]}" >&2
    exit 1
}
deb=$(realpath "${debs[0]}")
echo "package: $deb"

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# Depends comes from dpkg-shlibdeps: it names the Qt libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
[[ $depends == *libqt6widgets6* ]] || fail "Depends lacks libqt6widgets6 (dpkg-shlibdeps)"
[[ $depends == *libc6* ]] || fail "Depends lacks libc6 (dpkg-shlibdeps)"
[[ $recommends == *fonts-oldstandard* ]] || fail "Recommends lacks fonts-oldstandard"
contents=$(dpkg-deb -c "$deb")
# One desktop entry, named after the application id; everything else must carry that id too.
id=$(sed -n 's|.* \./usr/share/applications/\(.*\)\.desktop$|\1|p' <<<"$contents")
[ -n "$id" ] && [ "$(wc -l <<<"$id")" = 1 ] || {
    echo "FAIL: expected one desktop entry in the package, found: ${id:-none}" >&2
    exit 1
}
for path in ./usr/games/kelvaror ./usr/games/kelvaror-backtest ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$id.png \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/man/man6/kelvaror.6.gz \
    ./usr/share/man/man6/kelvaror-backtest.6.gz ./usr/share/doc/kelvaror/copyright \
    ./usr/share/doc/kelvaror/changelog.gz; do
    grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "Section is not games"
[ "$failed" -eq 0 ] || exit 1

# What a Debian packager would run. Info tags count too: each is fixed or overridden, with
# its reason, in the package's own lintian-overrides.
if ! lintian --display-info --fail-on error,warning,info "$deb"; then
    echo "FAIL: lintian finds faults in $deb" >&2
    exit 1
fi
echo "lintian: no errors, warnings or info tags"

# A private X server with a window manager to deliver the close request.
. scripts/lib/x_session.sh
start_x_session
work=$(mktemp -d)
installed=0
remove_package() {
    if [ "$installed" -eq 1 ]; then
        "${sudo[@]}" dpkg -r kelvaror >/dev/null || echo "could not remove kelvaror" >&2
        installed=0
    fi
}
add_exit_trap 'remove_package; rm -rf "$work"'
# A runtime folder of its own is what a desktop session would give the program.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

installed=1
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb"
dpkg-query -W -f='${Status}\n' kelvaror | grep -q 'install ok installed' ||
    { echo "FAIL: kelvaror is not installed" >&2; exit 1; }

# Start what the desktop would: the Exec line of the installed desktop entry, with the games
# on the PATH as a Debian session has them (root's lacks them).
export PATH=$PATH:/usr/local/games:/usr/games
desktop=/usr/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a command <<<"$exec_line"
[ "$(command -v "${command[0]}")" = /usr/games/kelvaror ] ||
    fail "Exec=${command[0]} does not start the installed /usr/games/kelvaror"
# The installed tool draws: Qt Charts and its offscreen platform came with the package.
kelvaror-backtest --simulate 100000 --plot "$work/plot.png" >/dev/null 2>"$work/plot.log" ||
    fail "the installed kelvaror-backtest could not plot: $(cat "$work/plot.log")"
[ -s "$work/plot.png" ] || fail "the installed kelvaror-backtest wrote no plot"
"${command[@]}" >"$work/out.log" 2>"$work/err.log" &
program_pid=$!
x_session_pids+=("$program_pid")

# Qt's hidden helper windows may carry the title too: only the mapped one is the window.
if ! window=$(wait_for_window kelvaror 30); then
    fail "no window named kelvaror appeared"
else
    # Docks match the window to its desktop entry by WM_CLASS.
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    xprop -id "$window" WM_CLASS | grep -q "\"$wm_class\"" ||
        fail "WM_CLASS $(xprop -id "$window" WM_CLASS) does not match StartupWMClass=$wm_class"
    wmctrl -i -c "$window"
fi

wait_exit "$program_pid" 15
case $status in
0) ;;
still*) fail "kelvaror did not end after the close request" ;;
*) fail "kelvaror ended with status $status" ;;
esac
if [ -s "$work/err.log" ]; then
    fail "kelvaror wrote to stderr:"
    cat "$work/err.log" >&2
fi

x_session_cleanup
remove_package
dpkg-query -W -f='${Status}\n' kelvaror 2>/dev/null | grep -q 'install ok installed' &&
    fail "kelvaror is still installed after dpkg -r"
[ "$failed" -eq 0 ] || exit 1
echo "the Debian package installs, starts, closes cleanly and removes"
