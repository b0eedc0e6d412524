#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times the first frame of kelvaror's page against the web floor's, in a headless Chromium.

    first_frame.py SITE [ROUNDS]

SITE holds index.html (kelvaror) and floor.html (the floor) with their programs. Each round
loads both pages, in turn (which goes first alternates), in a fresh browser with its cache off,
as a first visit does, and takes the time from navigation to the first draw on the canvas.
Prints the medians, their ranges and the ratio as a Markdown table.
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "lib"))
from web_browser import chromium, serve  # noqa: E402

PROBE = """
window.__firstDraw = null;
for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
  for (const name of ['drawArrays', 'drawElements']) {
    const draw = proto[name];
    proto[name] = function (...args) {
      if (window.__firstDraw === null) window.__firstDraw = performance.now();
      return draw.apply(this, args);
    };
  }
}
"""


def first_visit(url, probe, until, prepare=None, timeout=120):
    """Opens `url` in a fresh browser with its cache off, as a first visit does, with the script
    `probe` run before the page's own and `prepare(driver)` before that; returns what the
    script `until` returns as soon as that is not null."""
    with tempfile.TemporaryDirectory() as profile:
        driver = chromium(profile)
        try:
            if prepare:
                prepare(driver)
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": probe})
            driver.get(url)
            start = time.monotonic()
            while time.monotonic() - start < timeout:
                value = driver.execute_script(until)
                if value is not None:
                    return value
                time.sleep(0.02)
            raise TimeoutError(f"{url}: {until!r} never returned")
        finally:
            driver.quit()


def first_frame(url):
    return first_visit(url, PROBE, "return window.__firstDraw")


def main():
    site = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    server, url = serve(site)
    times = {"floor": [], "kelvaror": []}
    pages = [("floor", url + "floor.html"), ("kelvaror", url + "index.html")]
    try:
        for r in range(rounds):
            for name, page in pages if r % 2 == 0 else reversed(pages):
                times[name].append(first_frame(page))
                print(f"round {r + 1}: {name} {times[name][-1]:.0f} ms", file=sys.stderr)
    finally:
        server.shutdown()
    floor, kelvaror = statistics.median(times["floor"]), statistics.median(times["kelvaror"])
    print("| page | first frame, median (range) |")
    print("|---|---|")
    for name in ("floor", "kelvaror"):
        t = times[name]
        print(f"| {name} | {statistics.median(t):.0f} ms ({min(t):.0f}–{max(t):.0f}) |")
    print(f"| kelvaror / floor | ×{kelvaror / floor:.2f} |")


if __name__ == "__main__":
    main()
