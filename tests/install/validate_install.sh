#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs a build into a throw-away root and checks what a desktop reads from it: the desktop
# entry, the AppStream metainfo and the icons, all under the one application id; and the
# manual pages.
# Usage: validate_install.sh <build dir> <application id> <icon size>...
set -euo pipefail
build=$1
id=$2
icon_sizes=("${@:3}")

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
share=$root/usr/share
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml

# desktop-file-validate exits 0 on warnings and hints: any output counts as a finding.
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
    fail "desktop-file-validate: $out"
fi
# Pedantic: even its hints count.
if ! out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    grep -q '^[EWIP]: ' <<<"$out"; then
    fail "appstreamcli validate --pedantic: $out"
fi
# The tree check matches the metainfo's launchable against the installed desktop entry.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/games/$exec_name" ] || fail "Exec=$exec_name is not an installed program in games/"

# Both manual pages, which man renders without a warning.
for page in kelvaror kelvaror-backtest; do
    man_page=$share/man/man6/$page.6.gz
    if [ ! -f "$man_page" ]; then
        fail "missing $man_page"
    elif warnings=$(man --warnings -l "$man_page" 2>&1 >/dev/null) && [ -n "$warnings" ]; then
        fail "man warns about $page(6): $warnings"
    fi
done

[ ${#icon_sizes[@]} -gt 0 ] || fail "no icon sizes given"
for size in "${icon_sizes[@]}"; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$icon" ]; then
        fail "missing $icon"
    elif ! file "$icon" | grep -q "PNG image data, $size x $size,"; then
        fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
    fi
done
svg=$share/icons/hicolor/scalable/apps/$id.svg
file "$svg" | grep -q 'SVG' || fail "missing or broken $svg"

[ "$failed" -eq 0 ] && echo "installed desktop files are valid"
exit "$failed"
