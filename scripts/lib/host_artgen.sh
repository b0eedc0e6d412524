# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts of the cross builds (scripts/build-windows.sh, scripts/lib/web_env.sh).
# Every build's pictures are rendered by one renderer: the native generator of the release
# build, which the cross presets name as KELVAROR_HOST_ARTGEN.
host_artgen_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Builds that generator, before a cross build is configured.
build_host_artgen() {
    (cd "$host_artgen_root" && cmake --preset release >/dev/null &&
        cmake --build --preset release --target kelvaror_artgen)
}
