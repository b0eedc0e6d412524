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

import functools
import http.server
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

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


def serve(site):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def first_frame(url):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    with tempfile.TemporaryDirectory() as profile:
        for arg in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update",
                    "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                    "--window-size=800,600", f"--user-data-dir={profile}"]:
            options.add_argument(arg)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
            driver.get(url)
            start = time.monotonic()
            while time.monotonic() - start < 120:
                ms = driver.execute_script("return window.__firstDraw")
                if ms is not None:
                    return ms
                time.sleep(0.02)
            raise TimeoutError(f"{url} never drew")
        finally:
            driver.quit()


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
