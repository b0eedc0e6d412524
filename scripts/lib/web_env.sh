# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that build for the web (scripts/web/qt.sh, scripts/build-web.sh,
# bench/web/run.sh): emscripten as Debian installs it, made usable for Qt's build.
web_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
web_root=$(cd "$web_lib/../.." && pwd)

# Exports what emcc and Qt's WebAssembly build need from the environment.
emscripten_env() {
    # Qt looks for emscripten where the emsdk would put it.
    EMSDK=$("$web_root/scripts/web/emsdk.sh")
    # emscripten's JavaScript tools need the modules Debian installs for node (acorn).
    NODE_PATH=/usr/share/nodejs
    # emcc is a Python program started for every file: Debian's Python, not whatever python3
    # comes first on PATH (a version manager's shim costs seconds a call under load).
    EMSDK_PYTHON=/usr/bin/python3
    export EMSDK NODE_PATH EMSDK_PYTHON
}

# Everything before a web build's own CMake steps: the packages, the build machine's tools
# (host_tools.sh), the web Qt (built or from the cache, exported as KELVAROR_WEB_QT) and
# emscripten's environment.
web_build_env() {
    "$web_root/scripts/install-deps.sh" --web
    . "$web_lib/host_tools.sh"
    build_host_tools
    KELVAROR_WEB_QT=$("$web_root/scripts/web/qt.sh")
    export KELVAROR_WEB_QT
    emscripten_env
}
