# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the web page's test and benchmark share: the site served from 127.0.0.1 as any static
host serves it, and Debian's Chromium, headless, driven through its chromedriver."""

import email.utils
import functools
import http.server
import os
import sys
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


# The encodings a static host serves from the precompressed copies beside each file
# (scripts/web/precompress.sh writes them), in the order it prefers them.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header takes: those it names without q=0."""
    accepted = set()
    for item in (header or "").split(","):
        coding, *params = item.split(";")
        quality = 1.0
        for param in params:
            name, _, value = param.partition("=")
            if name.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if coding.strip() and quality > 0:
            accepted.add(coding.strip().lower())
    return accepted


def serve(site):
    """Serves the folder `site` on a free local port, as a static host does: a file's
    precompressed copy (file.br, file.gz) in its stead, with its Content-Encoding, when the
    browser takes that encoding; returns the server and its address. The server's attributes
    gone, silent and redirect_page make it a host that went away, one that answers nothing, or
    one that redirects the page; `asked` and `sent` log what it was asked for and sent."""

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm"}
        # Keeps connections open between requests, as hosts do, so that each file costs one
        # round trip rather than two on a slow connection.
        protocol_version = "HTTP/1.1"

        def send_head(self):
            self.server.asked.append(self.path)
            while self.silenced() and not self.server.gone:
                # Connected, answering nothing: a casino floor's usual signal.
                time.sleep(0.05)
            if self.server.gone:
                # A host that went away: a connection kept open answers nothing either.
                self.close_connection = True
                return None
            if self.server.redirect_page:
                where = urllib.parse.urlsplit(self.path)
                if where.path.endswith("/index.html"):
                    self.send_response(301)
                    self.send_header("Location", where.path[:-len("index.html")] +
                                     ("?" + where.query if where.query else ""))
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return None
            path = self.translate_path(self.path)
            f = None
            if os.path.isfile(path):
                accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
                for coding, suffix in ENCODINGS:
                    if coding in accepted and os.path.isfile(path + suffix):
                        f = self.send_encoded(path, path + suffix, coding)
                        break
            if f is None:
                f = super().send_head()
            if f is not None and hasattr(f, "fileno"):
                self.server.sent.append((self.path, os.fstat(f.fileno()).st_size))
            return f

        def silenced(self):
            silent = self.server.silent
            return silent is True or (isinstance(silent, str) and silent in self.path)

        def send_encoded(self, path, encoded_path, coding):
            f = open(encoded_path, "rb")
            try:
                stat = os.fstat(f.fileno())
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", coding)
                self.send_header("Content-Length", str(stat.st_size))
                self.send_header("Vary", "Accept-Encoding")
                self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
                self.end_headers()
                return f
            except BaseException:
                f.close()
                raise

        def log_message(self, *args):
            pass

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            # A browser closed before its answer was whole (a page left, or quit): as a host,
            # nothing to report.
            if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
                super().handle_error(request, client_address)

    server = Server(("127.0.0.1", 0), functools.partial(Handler, directory=site))
    server.gone = False  # set to stop answering on the connections already open
    # True to take connections and answer nothing, until unset or gone; a string to answer
    # nothing for the paths that hold it
    server.silent = False
    server.redirect_page = False  # set to send index.html to its folder, as some hosts do
    server.asked = []  # every path asked for, as it comes, answered or not
    server.sent = []  # (path asked for, bytes sent) of each file the server sent
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def chromium(profile, args=(), prefs=None):
    """A headless Chromium with its own profile folder, drawing WebGL in software the same way
    on every machine, and fetching nothing but what the page asks for."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--window-size=800,600", f"--user-data-dir={profile}", *args]:
        options.add_argument(arg)
    if prefs:
        options.add_experimental_option("prefs", prefs)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


# A phone's first visit, as Lighthouse and Chromium's DevTools emulate one. The connections:
# (download and upload in bytes per second, round trip in ms).
# Put into a page before its own scripts: when the page first says the program runs (takes
# taps), in window.__running, for the benchmarks that time a visit.
RUNNING_PROBE = """
window.__running = null;
new MutationObserver(() => {
  if (window.__running === null && document.body && document.body.dataset.state === 'running')
    window.__running = performance.now();
}).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
"""

PHONE_NETWORKS = {
    "Fast 4G": (9e6 / 8, 1.5e6 / 8, 170),
    "Slow 4G": (1.6e6 / 8, 0.75e6 / 8, 150),
}
# The one phone the web page's test and benchmarks emulate, a mid-range one as Lighthouse and
# Chromium's DevTools do: its screen upright in CSS pixels at its device pixel ratio, and its
# CPU as a quarter of this machine's.
PHONE_SCREEN = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}
PHONE_CPU_SLOWDOWN = 4


def emulate_screen(driver, width=PHONE_SCREEN["width"], height=PHONE_SCREEN["height"]):
    """Shows `driver`'s pages on the phone's screen turned to `width` x `height` CSS pixels
    (upright by default), with touch."""
    upright = height > width
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        **PHONE_SCREEN, "width": width, "height": height,
        "screenOrientation": {"type": "portraitPrimary" if upright else "landscapePrimary",
                              "angle": 0 if upright else 90}})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})


def emulate_phone(driver, network):
    """Makes the next pages `driver` opens a phone's first visit over `network` (a key of
    PHONE_NETWORKS): the phone's screen and touch, its slower CPU, nothing from the cache."""
    down, up, latency = PHONE_NETWORKS[network]
    emulate_screen(driver)
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": PHONE_CPU_SLOWDOWN})
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                           {"offline": False, "latency": latency,
                            "downloadThroughput": down, "uploadThroughput": up})
