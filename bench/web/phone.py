#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A phone's visits to kelvaror's page against the web floor's, in a headless Chromium emulating
the one phone of scripts/lib/web_browser.py (its screen, touch, its CPU at a quarter) on each of
its networks (Fast 4G, Slow 4G).

    phone.py SITE [ROUNDS]

SITE holds index.html (kelvaror) and floor.html (the floor) with their programs, served as a
static host serves them: from the precompressed copies of scripts/web/precompress.sh, which
bench/web/run.sh writes (a SITE without them is measured from a copy that has them). Each
round, on each network, opens each page in a fresh browser with its cache off, as a first visit
does (which page goes first alternates), and takes from navigation: the first view (the largest
contentful paint), when its .wasm had arrived, and when the page takes a tap (the body's
data-state becomes "running"). Then, in the same browser, once kelvaror's service worker has
cached the site, a repeat visit with the network off and the server gone: when it runs. Prints
the medians and their ranges as a Markdown table.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "scripts", "lib"))
from web_browser import (PHONE_CPU_SLOWDOWN, PHONE_NETWORKS, PHONE_SCREEN,  # noqa: E402
                         RUNNING_PROBE, chromium, emulate_phone, serve)

PAGES = (("floor", "floor.html"), ("kelvaror", "index.html"))

# Null until the page runs or fails; then when it ran and when its .wasm had arrived, or what
# the page said of its failure.
UNTIL = """
if (document.body && document.body.dataset.state === 'failed')
  return 'failed: ' + document.getElementById('failure')?.textContent;
if (window.__running === null)
  return null;
// By its path: kelvaror's address carries its build's key (?site=).
const wasm = performance.getEntriesByType('resource')
  .find(e => new URL(e.name).pathname.endsWith('.wasm'));
return [window.__running, wasm ? wasm.responseEnd : null];
"""

# The last largest contentful paint so far (the first view); null if the page had none.
FIRST_VIEW = """
return new Promise((done) => {
  new PerformanceObserver((list) => done(list.getEntries().at(-1).startTime))
    .observe({ type: 'largest-contentful-paint', buffered: true });
  setTimeout(() => done(null), 1000);
});
"""

# True once kelvaror's service worker controls the page and holds this build's site (its
# caches are named "kelvaror SCOPE KEY", sw.js.in).
CACHED = """
if (!navigator.serviceWorker.controller)
  return false;
const key = document.querySelector('meta[name=kelvaror-site]').content;
return caches.keys().then((names) => names.some((name) => name.endsWith(' ' + key)));
"""

# The network as it is once a visit is over, for the service worker to cache the site; then
# none at all.
UNTHROTTLED = {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
OFFLINE = {**UNTHROTTLED, "offline": True}


def wait(driver, script, what, timeout=180):
    """What `script` returns once it is neither null nor false."""
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        value = driver.execute_script(script)
        if isinstance(value, str) and value.startswith("failed"):
            raise RuntimeError(f"{what}: {value}")
        if value is not None and value is not False:
            return value
        time.sleep(0.02)
    raise TimeoutError(f"{what}: not within {timeout} s")


def visit(site, page, network, repeat_offline):
    """One page's first visit over `network`, in a fresh browser and from a server of its own:
    ms from navigation to its first view, its .wasm's arrival and its running; and, if
    `repeat_offline`, to its running on the repeat visit offline."""
    server, url = serve(site)
    with tempfile.TemporaryDirectory() as profile:
        driver = chromium(profile)
        try:
            emulate_phone(driver, network)
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": RUNNING_PROBE})
            driver.get(url + page)
            running, wasm = wait(driver, UNTIL, f"{page} on {network}")
            result = {"first view": driver.execute_script(FIRST_VIEW), "wasm": wasm,
                      "running": running}
            if repeat_offline:
                driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
                driver.execute_cdp_cmd("Network.emulateNetworkConditions", UNTHROTTLED)
                wait(driver, CACHED, f"{page}: the service worker's cache")
                # Off for the page, and for its service worker, which the page's emulated
                # connection does not reach: the server gone.
                driver.execute_cdp_cmd("Network.emulateNetworkConditions", OFFLINE)
                server.gone = True
                server.shutdown()
                server.server_close()
                driver.get(url + page)
                result["offline"] = wait(driver, UNTIL, f"{page} offline")[0]
            return result
        finally:
            driver.quit()
            server.shutdown()
            server.server_close()


def precompressed(site, folder):
    """`site` as a static host serves it: itself if precompress.sh has been through it, else a
    copy in `folder` that it has been through."""
    if os.path.isfile(os.path.join(site, "index.html.br")):
        return site
    copy = os.path.join(folder, "site")
    shutil.copytree(site, copy)
    subprocess.run([os.path.join(ROOT, "scripts", "web", "precompress.sh"), copy], check=True)
    return copy


def cell(times):
    times = [t for t in times if t is not None]
    if not times:
        return "—"
    return (f"{statistics.median(times) / 1000:.2f} s"
            f" ({min(times) / 1000:.2f}–{max(times) / 1000:.2f})")


def measure(site, rounds):
    """{(network, page name): {figure: [ms of each round]}}, with the network "offline" for
    kelvaror's repeat visits."""
    figures = {}
    for r in range(rounds):
        for network in PHONE_NETWORKS:
            for name, page in PAGES if r % 2 == 0 else reversed(PAGES):
                result = visit(site, page, network, repeat_offline=name == "kelvaror")
                offline = result.pop("offline", None)
                for figure, ms in result.items():
                    figures.setdefault((network, name), {}).setdefault(figure, []).append(ms)
                if offline is not None:
                    figures.setdefault(("offline", name), {}).setdefault("running", []).append(
                        offline)
                print(f"round {r + 1}, {network}, {name}: "
                      + ", ".join(f"{k} {v:.0f} ms" for k, v in result.items() if v is not None)
                      + (f"; offline repeat visit running {offline:.0f} ms" if offline is not None else ""),
                      file=sys.stderr, flush=True)
    return figures


def table(figures):
    screen = PHONE_SCREEN
    rows = [f"| phone ({screen['width']}×{screen['height']} at {screen['deviceScaleFactor']},"
            f" CPU ÷{PHONE_CPU_SLOWDOWN}) | page | first view (largest contentful paint) |"
            " .wasm arrived | running (takes a tap) |",
            "|---|---|---|---|---|"]
    for network in PHONE_NETWORKS:
        down, _, latency = PHONE_NETWORKS[network]
        where = f"{network} ({down * 8 / 1e6:g} Mbit/s, {latency} ms)"
        for name, _ in PAGES:
            f = figures[(network, name)]
            rows.append(f"| {where} | {name} | {cell(f['first view'])} | {cell(f['wasm'])} |"
                        f" {cell(f['running'])} |")
        median = {name: {k: statistics.median(v) for k, v in figures[(network, name)].items()
                         if None not in v} for name, _ in PAGES}
        ratios = [f"×{median['kelvaror'][k] / median['floor'][k]:.2f}"
                  if k in median["kelvaror"] and k in median["floor"] else "—"
                  for k in ("first view", "wasm", "running")]
        rows.append(f"| {where} | kelvaror / floor | " + " | ".join(ratios) + " |")
    rows.append(f"| offline, repeat visit (service worker) | kelvaror | — | — |"
                f" {cell(figures[('offline', 'kelvaror')]['running'])} |")
    return "\n".join(rows)


def main():
    site = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    for _, page in PAGES:
        if not os.path.isfile(os.path.join(site, page)):
            sys.exit(f"no {page} in {site}: bench/web/run.sh builds both pages")
    with tempfile.TemporaryDirectory() as folder:
        figures = measure(precompressed(site, folder), rounds)
    print(table(figures))


if __name__ == "__main__":
    main()
