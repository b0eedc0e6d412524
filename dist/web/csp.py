# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a page's Content-Security-Policy into its <meta http-equiv> tag: only the site's own
scripts run, the page's inline ones by their SHA-256, and the program's WebAssembly.

    csp.py PAGE
"""

import base64
import hashlib
import re
import sys

TAG = re.compile(r'<meta http-equiv="Content-Security-Policy" content="[^"]*">')


def policy(page):
    hashes = " ".join(
        "'sha256-" + base64.b64encode(hashlib.sha256(script.encode()).digest()).decode() + "'"
        for script in re.findall(r"<script>(.*?)</script>", page, re.S))
    return "; ".join([
        "default-src 'self'",
        f"script-src 'self' 'wasm-unsafe-eval' {hashes}",
        # Qt sets the styles of the elements it adds.
        "style-src 'self' 'unsafe-inline'",
        "object-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])


def main(path):
    with open(path, encoding="utf-8") as f:
        page = f.read()
    if len(TAG.findall(page)) != 1:
        sys.exit(f"{path}: no single Content-Security-Policy tag to fill")
    page = TAG.sub(f'<meta http-equiv="Content-Security-Policy" content="{policy(page)}">', page)
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main(sys.argv[1])
