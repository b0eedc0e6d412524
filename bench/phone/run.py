#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page on a phone, as Lighthouse's mobile run tries one: Chromium's phone emulation
(412 x 915, device pixel ratio 2.625, touch), Slow 4G (1.6 Mbit/s down, 750 kbit/s up, 150 ms
round trip) and the CPU at a quarter, the site served compressed as a static host serves it.

    bench/phone/run.py SITE [ROUNDS]

Each round, a fresh browser: the first visit (nothing cached) gives the time to the largest
contentful paint and the time until the program runs (takes taps: body data-state="running");
then, with the service worker's cache filled, a second visit with the network off gives the
time until the program runs. Prints each round and the medians, in ms from navigation.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "lib"))
from web_browser import RUNNING_PROBE as PROBE, chromium, serve  # noqa: E402

SCREEN = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}
SLOW_4G = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
           "uploadThroughput": 0.75e6 / 8}
OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
CPU_SLOWDOWN = 4

def compressed_copy(site, folder):
    """The site with a brotli and a gzip copy beside each file, as a static host keeps them."""
    shutil.copytree(site, folder)
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            subprocess.run(["brotli", "-q", "11", "-k", "-f", path], check=True)
            subprocess.run(["gzip", "-9", "-k", "-f", path], check=True)
    return folder


def wait(driver, script, limit=120):
    start = time.monotonic()
    while time.monotonic() - start < limit:
        value = driver.execute_script(script)
        if value is not None and value is not False:
            return value
        time.sleep(0.05)
    raise TimeoutError(script)


def phone(driver, network):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", SCREEN)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", network)


def round_(folder):
    server, url = serve(folder)
    profile = tempfile.TemporaryDirectory()
    driver = chromium(profile.name)
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        phone(driver, SLOW_4G)
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.get(url)
        running = wait(driver, "return window.__running")
        lcp = driver.execute_script("""
            return new Promise((done) => new PerformanceObserver((list) =>
              done(list.getEntries().at(-1).startTime)
            ).observe({ type: 'largest-contentful-paint', buffered: true }));""")
        # The worker caches the site once the program runs; then the second visit, offline.
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {**SLOW_4G, "latency": 0, "downloadThroughput": -1,
                                "uploadThroughput": -1})
        wait(driver, "return !!navigator.serviceWorker.controller")
        driver.set_script_timeout(120)
        driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const key = document.querySelector('meta[name=kelvaror-site]').content;
            const poll = () => caches.has('kelvaror-' + key).then((ok) => ok ? done() : setTimeout(poll, 100));
            poll();""")
        # Off for the page, and for its service worker, which the page's emulated connection
        # does not reach: the server gone.
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", OFFLINE)
        server.gone = True
        server.shutdown()
        server.server_close()
        driver.get(url)
        offline = wait(driver, "return window.__running")
        return lcp, running, offline
    finally:
        driver.quit()
        profile.cleanup()
        server.shutdown()


def main():
    site = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    with tempfile.TemporaryDirectory() as folder:
        served = compressed_copy(site, os.path.join(folder, "site"))
        results = []
        for i in range(rounds):
            results.append(round_(served))
            lcp, running, offline = results[-1]
            print(f"round {i + 1}: largest contentful paint {lcp:.0f} ms, running {running:.0f} ms;"
                  f" offline second visit running {offline:.0f} ms", flush=True)
    for name, index in (("largest contentful paint", 0), ("running, first visit", 1),
                        ("running, offline second visit", 2)):
        values = [r[index] for r in results]
        print(f"{name}: median {statistics.median(values):.0f} ms "
              f"({min(values):.0f}-{max(values):.0f})")


if __name__ == "__main__":
    main()
