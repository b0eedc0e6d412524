#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times a phone's first visit to kelvaror's page and to the web floor's, in a headless
Chromium emulating a phone on Fast 4G and on Slow 4G with its CPU at a quarter.

    phone.py SITE [ROUNDS]

SITE holds index.html (kelvaror) and floor.html (the floor) with their programs and the
precompressed copies a static host serves (scripts/web/precompress.sh). Each round opens each
page in a fresh browser with its cache off and takes the time from navigation until the page
takes a tap (the body's data-state becomes "running"), and until its .wasm has arrived. Prints
the medians and their ranges as a Markdown table.
"""

import functools
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "lib"))
from first_frame import first_visit  # noqa: E402
from web_browser import RUNNING_PROBE as PROBE, PHONE_NETWORKS, emulate_phone, serve  # noqa: E402

# Null until the page runs or fails; then when it ran and when its .wasm had arrived.
UNTIL = """
if (document.body && document.body.dataset.state === 'failed')
  return 'failed';
if (window.__running === null)
  return null;
// By its path: kelvaror's address carries its build's key (?site=).
const wasm = performance.getEntriesByType('resource')
  .find(e => new URL(e.name).pathname.endsWith('.wasm'));
return [window.__running, wasm ? wasm.responseEnd : null];
"""


def visit(url, network):
    """Milliseconds from navigation until the page runs, and until its .wasm arrived."""
    result = first_visit(url, PROBE, UNTIL, functools.partial(emulate_phone, network=network),
                         timeout=180)
    if result == "failed":
        raise RuntimeError(f"{url} failed to start")
    return result


def cell(times):
    return f"{statistics.median(times) / 1000:.1f} s ({min(times) / 1000:.1f}–{max(times) / 1000:.1f})"


def main():
    site = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    server, url = serve(site)
    pages = [("floor", url + "floor.html"), ("kelvaror", url + "index.html")]
    rows = []
    try:
        for network in PHONE_NETWORKS:
            running = {name: [] for name, _ in pages}
            arrived = {name: [] for name, _ in pages}
            for r in range(rounds):
                for name, page in pages if r % 2 == 0 else reversed(pages):
                    ran, came = visit(page, network)
                    running[name].append(ran)
                    arrived[name].append(came)
                    print(f"{network} round {r + 1}: {name} .wasm in {came:.0f} ms,"
                          f" running at {ran:.0f} ms", file=sys.stderr)
            for name, _ in pages:
                rows.append(f"| {network} | {name} | {cell(arrived[name])} | {cell(running[name])} |")
    finally:
        server.shutdown()
    print("| phone, CPU ÷4 | page | .wasm arrived, median (range) | running, median (range) |")
    print("|---|---|---|---|")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
