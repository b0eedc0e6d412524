# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts of the cross builds (scripts/build-windows.sh, scripts/lib/web_env.sh).
# A cross build runs the build machine's tools (the artwork generator and packer, the control
# map, the first-frame program), which the release build exports into its tree
# (build/release/KelvarorHostToolsConfig.cmake) for the cross presets to import.
host_tools_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Builds those tools, before a cross build is configured.
build_host_tools() {
    (cd "$host_tools_root" && cmake --preset release >/dev/null &&
        cmake --build --preset release --target kelvaror_host_tools)
}
