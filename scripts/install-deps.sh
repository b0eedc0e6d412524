#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs everything kelvaror needs to build, run and test on Debian 12, from Debian's own
# packages. Safe to run again: apt-get skips what is already there.
#   scripts/install-deps.sh [--windows | --web]
#     --windows: also the Windows cross build and Wine
#     --web: also the web build (emscripten) and the browser its tests drive
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
    # kelvaror-backtest --plot: Qt Charts (whose CMake package needs Qt OpenGL's) and Qt Svg
    qt6-charts-dev libqt6opengl6-dev
    # the Didone face that stands in for the message area's font, and fontTools, which cuts
    # it to the web page's characters (the test suite checks the cut)
    fonts-oldstandard fonttools
    # tests: unit, offscreen GUI, end-to-end under a real X server
    libgtest-dev xvfb xauth xdotool wmctrl openbox imagemagick x11-utils
    # the accessibility test raises Qt's accessibility through its private API; the end-to-end
    # one plays the window as a screen reader does, over AT-SPI on a private session bus, with
    # a frozen clock
    qt6-base-private-dev
    dbus-daemon at-spi2-core python3-pyatspi faketime procps
    # packaging and desktop integration checks (lintian on the package, man on its pages)
    desktop-file-utils appstream dpkg-dev file lintian man-db
    # the Wayland start under a headless compositor
    weston qt6-wayland
    # memory checks
    valgrind
    # the licensing check (REUSE)
    reuse
    # the fuzz targets: clang's libFuzzer with its sanitizers
    clang-14 libclang-rt-14-dev
)
if [ "${1:-}" = --windows ]; then
    packages+=(
        # the cross compiler, and Debian's Qt source for the Windows Qt
        g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev zstd
        # the icon resource and the installer
        icoutils nsis
        # running and testing the Windows build
        wine wine64
    )
elif [ "${1:-}" = --web ]; then
    packages+=(
        # the compiler, and Debian's Qt source for the web Qt
        emscripten nodejs dpkg-dev zstd
        # the page's install icons in a palette
        pngquant
        # testing the page in a headless browser, and weighing it compressed
        chromium chromium-driver python3-selenium python3-pil brotli
    )
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
