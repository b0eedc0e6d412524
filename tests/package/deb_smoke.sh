#!/usr/bin/env bash
# Builds the Debian package, installs it as a user would, starts the installed program from
# its desktop entry on a private X server with a window manager, closes the window with a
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
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVAROR_BUILD_TESTS=OFF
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
for path in ./usr/bin/kelvaror ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$id.png \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
    grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
[ "$failed" -eq 0 ] || exit 1

work=$(mktemp -d)
xvfb_pid=
wm_pid=
program_pid=
installed=0
cleanup() {
    for pid in $program_pid $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    if [ "$installed" -eq 1 ]; then
        "${sudo[@]}" dpkg -r kelvaror >/dev/null || echo "could not remove kelvaror" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT

installed=1
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb"
dpkg-query -W -f='${Status}\n' kelvaror | grep -q 'install ok installed' ||
    { echo "FAIL: kelvaror is not installed" >&2; exit 1; }

# A private X server on a free display, and a window manager to deliver the close request.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
# A disabled session bus keeps Qt and openbox from forking a bus helper that outlives the test;
# a runtime folder of its own is what a desktop session would give the program.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && break
    sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || { echo "FAIL: openbox did not start" >&2; exit 1; }

# Start what the desktop would: the Exec line of the installed desktop entry.
desktop=/usr/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a command <<<"$exec_line"
[ "$(command -v "${command[0]}")" = /usr/bin/kelvaror ] ||
    fail "Exec=${command[0]} does not start the installed /usr/bin/kelvaror"
"${command[@]}" >"$work/out.log" 2>"$work/err.log" &
program_pid=$!

# Qt's hidden helper windows may carry the title too: only the mapped one is the window.
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^kelvaror$' | head -n1) || true
if [ -z "$window" ]; then
    fail "no window named kelvaror appeared"
else
    # Docks match the window to its desktop entry by WM_CLASS.
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    xprop -id "$window" WM_CLASS | grep -q "\"$wm_class\"" ||
        fail "WM_CLASS $(xprop -id "$window" WM_CLASS) does not match StartupWMClass=$wm_class"
    wmctrl -i -c "$window"
fi

status=0
for _ in $(seq 150); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "kelvaror did not end after the close request"
else
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "kelvaror ended with status $status"
fi
if [ -s "$work/err.log" ]; then
    fail "kelvaror wrote to stderr:"
    cat "$work/err.log" >&2
fi

cleanup
trap - EXIT
dpkg-query -W -f='${Status}\n' kelvaror 2>/dev/null | grep -q 'install ok installed' &&
    fail "kelvaror is still installed after dpkg -r"
[ "$failed" -eq 0 ] || exit 1
echo "the Debian package installs, starts, closes cleanly and removes"
