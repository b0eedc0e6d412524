#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""kelvaror's web page in a headless Chromium, served from 127.0.0.1 as any static host would.

    web_e2e.py SITE CONTROLS LINUX_FIRST_FRAME SHOTS

SITE is the built site (build/web), CONTROLS the control map of a native build
(ui/artwork/controls/controls.txt), LINUX_FIRST_FRAME a PNG of the Linux window's client area
right after start, SHOTS a folder for the screenshots taken (kept for a look).
"""

import io
import os
import sys
import tempfile
import time

from PIL import Image, ImageChops
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "lib"))
from web_browser import chromium, serve  # noqa: E402

INSTRUCTIONS = ("Spin The Roulette 3 Times Without Betting...Then Select 2 Numbers From "
                "Kelvaro... Bet From 0.10$ To 1$ Max To Win !")
ZERO = "You Have Found 0 !!!!!"
RESET = " Kelvaro Has Been Resetted!"
BET_LOW = " Please Bet For 5 Shots...From 1 To 18!!!"

# Put into every page before its own scripts: when the canvas is first drawn (WebGL draw calls),
# each text the status line takes with its time, and when the pointer goes down.
PROBE = """
window.__probe = { firstDraw: null, texts: [], presses: [] };
for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
  for (const name of ['drawArrays', 'drawElements']) {
    const draw = proto[name];
    proto[name] = function (...args) {
      const now = performance.now();
      if (window.__probe.firstDraw === null) window.__probe.firstDraw = now;
      window.__probe.lastDraw = now;
      return draw.apply(this, args);
    };
  }
}
document.addEventListener('DOMContentLoaded', () => {
  const line = document.getElementById('status');
  new MutationObserver(() => window.__probe.texts.push([performance.now(), line.textContent]))
      .observe(line, { childList: true, characterData: true, subtree: true });
  document.getElementById('screen').addEventListener(
      'pointerdown', () => window.__probe.presses.push(performance.now()), true);
});
"""

# A clock that stands at 9:05:07 in the morning, local time, whatever the machine's.
FIXED_CLOCK = """
(() => {
  const fixed = new Date(2026, 0, 15, 9, 5, 7).getTime();
  Date.now = () => fixed;
  const RealDate = Date;
  window.Date = class extends RealDate {
    constructor(...args) { if (args.length) super(...args); else super(fixed); }
    static now() { return fixed; }
  };
})();
"""

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def load_controls(path):
    controls = {}
    with open(path) as f:
        for line in f:
            name, x, y, w, h = line.split()
            controls[name] = (int(x), int(y), int(w), int(h))
    return controls


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


class Page:
    """One headless Chromium showing the page."""

    def __init__(self, url, lang="en-US", dpr=1, clock=None):
        self.profile = tempfile.TemporaryDirectory()
        self.driver = chromium(self.profile.name,
                               [f"--force-device-scale-factor={dpr}", f"--lang={lang}"],
                               {"intl.accept_languages": lang})
        self.dpr = dpr
        self.url = url
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": (clock or "") + PROBE})
        self.open()

    def close(self):
        self.driver.quit()
        self.profile.cleanup()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, what, condition, limit=60):
        start = time.monotonic()
        while time.monotonic() - start < limit:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise TimeoutError(f"{what} after {limit} s")

    def open(self, reload=False):
        if reload:
            self.driver.refresh()
        else:
            self.driver.get(self.url)
        self.wait("the page never ran kelvaror",
                  lambda: self.js("return document.body.dataset.state") in ("running", "failed"))
        state = self.js("return document.body.dataset.state")
        if state == "failed":
            raise RuntimeError("the page says: " + self.js(
                "return document.getElementById('loading-text').textContent"))
        self.wait("nothing was drawn", lambda: self.js("return window.__probe.firstDraw"))
        self.wait("no message in the status line", lambda: self.message())
        time.sleep(0.5)  # the frame after the first may still settle the layout

    def message(self):
        return self.js("return document.getElementById('status').textContent")

    def texts(self):
        return self.js("return window.__probe.texts")

    def canvas_rect(self):
        return self.js("const r = document.getElementById('screen').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height];")

    def shot(self, name=None):
        png = self.driver.find_element("id", "screen").screenshot_as_png
        image = Image.open(io.BytesIO(png)).convert("RGB")
        if name:
            image.save(os.path.join(shots, name + ".png"))
        return image

    def _mouse(self, kind, x, y):
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left", "buttons": 1 if kind == "mousePressed" else 0,
            "clickCount": 1})

    def click(self, control):
        """A left click at the centre of a control, in page coordinates."""
        left, top, _, _ = self.canvas_rect()
        x, y = centre(controls[control])
        self._mouse("mouseMoved", left + x, top + y)
        self._mouse("mousePressed", left + x, top + y)
        self._mouse("mouseReleased", left + x, top + y)

    def tap(self, control):
        left, top, _, _ = self.canvas_rect()
        x, y = centre(controls[control])
        point = [{"x": left + x, "y": top + y}]
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def region(image, rect, dpr=1):
    x, y, w, h = rect
    box = (max(x, 0) * dpr, max(y, 0) * dpr,
           min(x + w, window_w) * dpr, min(y + h, window_h) * dpr)
    return image.crop(box)


def changed(a, b, rect, dpr=1):
    """How many pixels of rect differ clearly between two shots."""
    diff = ImageChops.difference(region(a, rect, dpr), region(b, rect, dpr)).convert("L")
    return sum(1 for v in diff.getdata() if v > 24)


def first_frame_checks(url, linux_first_frame):
    page = Page(url)
    try:
        left, top, width, height = page.canvas_rect()
        check((width, height) == (window_w, window_h),
              f"the canvas is the window's client area, {window_w}x{window_h} ({width}x{height})")
        view_w, view_h = page.js("return [innerWidth, innerHeight]")
        check(abs(left - (view_w - width) / 2) <= 1 and abs(top - (view_h - height) / 2) <= 1,
              f"the canvas is centred in the page (at {left},{top} in {view_w}x{view_h})")
        check(page.driver.title == "kelvaror", f"the page is titled kelvaror ({page.driver.title!r})")
        check(page.message() == INSTRUCTIONS, "the status line reads the instructions")
        start = page.shot("start")
        linux = Image.open(linux_first_frame).convert("RGB")
        check(start.size == linux.size, f"the canvas shot is {linux.size} ({start.size})")
        if start.size == linux.size:
            differ = changed(start, linux, (0, 0, window_w, window_h))
            text = changed(start, linux, controls["messaggi"])
            # The text is drawn by the same face at the same size; only its rasterising (the
            # hinting of Linux's fontconfig against Qt's own) moves glyph edges by a pixel.
            # The pictures must be the same.
            check(differ - text <= window_w * window_h // 1000,
                  f"outside the message the page shows what Linux shows ({differ - text} pixels differ)")
            check(text <= 2500, f"the instructions look as on Linux ({text} pixels differ)")

        # 5 then 7: the low pointer and its pile, no high pointer; the notes over 5 and 7.
        page.click("button5")
        time.sleep(0.3)
        page.click("button7")
        page.wait("no advice", lambda: page.message().endswith(BET_LOW), 10)
        time.sleep(0.3)
        advised = page.shot("five-seven")
        check(page.message().startswith("Time: "), "the advice is time-stamped")
        for name, shown in [("Tmanoqui1", True), ("Tsoldi1", True), ("dollaro5", True),
                            ("dollaro7", True), ("Tmanoqui2", False), ("Tsoldi2", False)]:
            n = changed(start, advised, controls[name])
            check((n > 100) == shown, f"{name} is {'drawn' if shown else 'not drawn'} ({n} pixels changed)")

        # The window keeps its size when the browser window grows: the pile stays cut at the
        # table's edge, and nothing is drawn beyond the canvas.
        page.driver.set_window_size(1200, 900)
        time.sleep(0.5)
        _, _, width, height = page.canvas_rect()
        check((width, height) == (window_w, window_h),
              f"the canvas keeps {window_w}x{window_h} in a larger browser window ({width}x{height})")
        bigger = page.shot("five-seven-larger")
        # (The notes animate; the hand, its pile and the message stand still.)
        check(bigger.size == advised.size and all(
            changed(bigger, advised, controls[name]) < 20 for name in ("Tsoldi1", "messaggi")),
              "the window shows the same after the browser window grew")

        # A tap is a click: reset by touch.
        page.tap("Tastoreset")
        page.wait("a tap on reset did nothing", lambda: page.message().endswith(RESET), 10)
        time.sleep(0.3)
        reset = page.shot("tap-reset")
        check(changed(start, reset, controls["Tsoldi1"]) < 20, "a tap on reset took the pointer away")

        # Reloading starts afresh.
        page.open(reload=True)
        again = page.shot("reloaded")
        check(page.message() == INSTRUCTIONS, "after a reload the status line reads the instructions")
        check(changed(start, again, (0, 0, window_w, window_h)) < 50,
              "after a reload the page shows its first frame again")
    finally:
        page.close()


def zero_checks(url):
    page = Page(url)
    try:
        start = page.shot()
        note = controls["dollaro7"]
        page.click("button7")
        page.wait("no note over 7", lambda: changed(start, page.shot(), note) > 100, 10)
        a, b = page.shot(), None
        for _ in range(20):
            time.sleep(0.1)
            b = page.shot()
            if changed(a, b, note) > 0:
                break
        check(changed(a, b, note) > 0, "the note over 7 moves before the pause")

        page.click("button0")
        time.sleep(0.4)
        page.click("button5")  # during the pause: waits until it is over
        time.sleep(0.3)
        held1 = page.shot("zero-pause")
        time.sleep(0.5)
        held2 = page.shot("zero-pause-later")
        check(page.message() == ZERO, f"the zero message shows during the pause ({page.message()!r})")
        check(changed(start, held1, controls["messaggi"]) > 200, "the zero message is drawn")
        check(changed(start, held1, note) > 100, "the note over 7 stays on screen during the pause")
        check(changed(held1, held2, note) == 0, "the note over 7 stands still during the pause")
        check(changed(start, held1, controls["dollaro5"]) < 20, "a click on 5 during the pause shows nothing")

        page.wait("no reset after the pause", lambda: page.message().endswith(RESET), 10)
        time.sleep(0.5)
        after = page.shot("zero-after")
        press0 = page.js("return window.__probe.presses")[1]
        texts = page.texts()
        zero_at = next(t for t, text in texts if text == ZERO)
        reset_at = next(t for t, text in texts if text.endswith(RESET))
        check(zero_at - press0 < 300, f"the zero message comes {zero_at - press0:.0f} ms after the press")
        check(1990 <= reset_at - zero_at <= 3000,
              f"the reset comes {reset_at - zero_at:.0f} ms after the zero message")
        check(changed(start, after, note) < 20, "the reset took the note over 7 away")
        # As on the desktop, the click made during the pause is taken once it is over.
        check(changed(start, after, controls["dollaro5"]) > 100,
              "the click on 5 made during the pause is taken after the reset")
    finally:
        page.close()


def zero_message_is_painted_in_time(url):
    """The zero message is on the canvas within 300 ms: the first draw after the press."""
    page = Page(url)
    try:
        page.js("""
            const p = window.__probe;
            const line = document.getElementById('status');
            new MutationObserver(() => {
              if (line.textContent === arguments[0] && p.zeroDrawn === undefined) {
                p.zeroDrawn = null;
                const seen = p.lastDraw;
                const poll = () => { if (p.lastDraw !== seen) p.zeroDrawn = p.lastDraw;
                                     else requestAnimationFrame(poll); };
                requestAnimationFrame(poll);
              }
            }).observe(line, { childList: true, characterData: true, subtree: true });""", ZERO)
        page.click("button0")
        page.wait("the zero message was never drawn",
                  lambda: page.js("return window.__probe.zeroDrawn"), 5)
        press = page.js("return window.__probe.presses[0]")
        drawn = page.js("return window.__probe.zeroDrawn")
        check(drawn - press < 300, f"the zero message is drawn {drawn - press:.0f} ms after the press")
    finally:
        page.close()


def locale_checks(url):
    for lang, clock in [("fi-FI", "9.05.07"), ("de-DE", "09:05:07"), ("en-US", "9:05:07")]:
        page = Page(url, lang=lang, clock=FIXED_CLOCK)
        try:
            start = page.shot()
            page.click("Tastoreset")
            page.wait("no reset message", lambda: page.message().endswith(RESET), 10)
            time.sleep(0.3)
            want = f"Time: {clock}{RESET}"
            check(page.message() == want, f"{lang}: {page.message()!r}, expected {want!r}")
            check(changed(start, page.shot(f"reset-{lang}"), controls["messaggi"]) > 200,
                  f"{lang}: the reset message is drawn")
        finally:
            page.close()


def dense_screen_checks(url, pictures):
    """At a device pixel ratio of 2 the canvas has twice the pixels and the 2x table."""
    page = Page(url, dpr=2)
    try:
        backing = page.js("const c = document.getElementById('screen'); return [c.width, c.height]")
        check(backing == [2 * window_w, 2 * window_h], f"at 2x the canvas holds {backing}")
        shot = page.shot("start-2x")
        check(shot.size == (2 * window_w, 2 * window_h), f"at 2x the canvas shot is {shot.size}")
        # Away from the message, the shot is the 2x picture, not the 1x one enlarged.
        sx, sy, _, _ = controls["sfondo"]
        x, y, w, h = controls["button17"]
        box = (2 * x, 2 * y, 2 * (x + w), 2 * (y + h))
        seen = shot.crop(box)
        fine = Image.open(os.path.join(pictures, "table@2x.jpg")).convert("RGB").crop(
            (2 * (x - sx), 2 * (y - sy), 2 * (x - sx + w), 2 * (y - sy + h)))
        coarse = Image.open(os.path.join(pictures, "table.jpg")).convert("RGB").crop(
            (x - sx, y - sy, x - sx + w, y - sy + h)).resize(seen.size, Image.NEAREST)

        def distance(a, b):
            return sum(ImageChops.difference(a, b).convert("L").getdata())

        check(distance(seen, fine) < distance(seen, coarse),
              "at 2x the table is the 2x picture")
    finally:
        page.close()


def failure_checks(url):
    """A page whose program cannot be fetched says so in a sentence."""
    profile = tempfile.TemporaryDirectory()
    driver = chromium(profile.name)
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*.wasm"]})
        driver.get(url)
        start = time.monotonic()
        while driver.execute_script("return document.body.dataset.state") != "failed":
            if time.monotonic() - start > 30:
                break
            time.sleep(0.1)
        text = driver.execute_script("return document.getElementById('loading-text').textContent")
        check(text.startswith("kelvaror could not be loaded"), f"a failed download says {text!r}")
    finally:
        driver.quit()
        profile.cleanup()


if __name__ == "__main__":
    site, control_map, linux_first_frame, shots = sys.argv[1:5]
    pictures = sys.argv[5] if len(sys.argv) > 5 else None
    controls = load_controls(control_map)
    _, _, window_w, window_h = controls["kelvaror"]
    os.makedirs(shots, exist_ok=True)
    server, url = serve(site)
    try:
        first_frame_checks(url, linux_first_frame)
        zero_message_is_painted_in_time(url)
        zero_checks(url)
        locale_checks(url)
        if pictures:
            dense_screen_checks(url, pictures)
        failure_checks(url)
    finally:
        server.shutdown()
    if failures:
        print(f"{len(failures)} web check(s) failed", file=sys.stderr)
        sys.exit(1)
    print("web page: all checks passed")
