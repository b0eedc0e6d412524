#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the copies a static host serves to browsers that take them: FILE.br (brotli) and
# FILE.gz (gzip) beside every text and program file of the site, where they come out smaller
# (the pictures are compressed already). A host that compresses as it serves needs none of
# them; one that serves precompressed copies finds them where it looks.
#   scripts/web/precompress.sh SITE
set -euo pipefail
site=$1
find "$site" -type f \( -name '*.html' -o -name '*.js' -o -name '*.wasm' -o -name '*.svg' \
    -o -name '*.webmanifest' -o -name '*.txt' \) -print0 |
    while IFS= read -r -d '' f; do
        brotli --force --best --output="$f.br" "$f"
        gzip --force --best --no-name --keep "$f"
        for copy in "$f.br" "$f.gz"; do
            [ "$(stat -c %s "$copy")" -lt "$(stat -c %s "$f")" ] || rm "$copy"
        done
    done
