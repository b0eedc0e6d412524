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

from PIL import Image, ImageChops, ImageFilter
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "lib"))
from web_browser import PHONE_NETWORKS, chromium, serve  # noqa: E402
import app_checks  # noqa: E402
import everyone_checks  # noqa: E402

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

# Qt's double-click interval: two presses closer than this are a double click.
DOUBLE_CLICK_MS = 400

# Chromium's phone emulation: a 412 x 915 screen (portrait) at this device pixel ratio.
PHONE = (412, 915)
PHONE_DPR = 2.625
# The page's margin around the window, in CSS pixels (dist/web/index.html.in).
MARGIN = 8

# Put into a page before its own scripts: holds back the program's download until
# window.__release() is called, so the page stays in its loading state for a look.
HOLD = """
(() => {
  const realFetch = window.fetch.bind(window);
  let held = [];
  window.fetch = (resource, options) => {
    if (held && String(resource).includes('.wasm'))
      return new Promise((resolve) => held.push(() => resolve(realFetch(resource, options))));
    return realFetch(resource, options);
  };
  window.__release = () => { const waiting = held; held = null; waiting.forEach((go) => go()); };
})();
"""

# Put into a page before its own scripts: how often the progress bar is set, and how many
# animation frames pass, while the page loads.
PROGRESS_PROBE = """
window.__progress = { sets: 0, frames: 0 };
document.addEventListener('DOMContentLoaded', () => {
  new MutationObserver((records) => { window.__progress.sets += records.length; })
      .observe(document.getElementById('progress'), { attributes: true,
                                                      attributeFilter: ['value'] });
  const frame = () => {
    window.__progress.frames += 1;
    if (document.body.dataset.state === 'loading')
      requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
});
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

    def __init__(self, url, lang="en-US", dpr=1, clock=None, phone=None, profile=None,
                 before="", start=True, args=()):
        """phone: (width, height) of a phone's screen in CSS pixels, at PHONE_DPR with touch;
        profile: the profile folder of an earlier visit; before: a script run before the
        page's own; start: open the page and wait until the program runs; args: Chromium's."""
        self.profile = profile or tempfile.TemporaryDirectory()
        args = [f"--lang={lang}", *args] + (
            [] if phone else [f"--force-device-scale-factor={dpr}"])
        self.driver = chromium(self.profile.name, args, {"intl.accept_languages": lang})
        self.dpr = PHONE_DPR if phone else dpr
        self.url = url
        if phone:
            self.rotate(*phone)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": before + (clock or "") + PROBE})
        if start:
            self.open()

    def rotate(self, width, height):
        """Turns the emulated phone's screen to width x height CSS pixels."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": PHONE_DPR, "mobile": True,
            "screenOrientation": {"type": "portraitPrimary" if height > width else
                                  "landscapePrimary", "angle": 0 if height > width else 90}})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})

    def close(self, keep_profile=False):
        self.driver.quit()
        if not keep_profile:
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

    def open(self, reload=False, navigate=True):
        if navigate:
            if reload:
                self.driver.refresh()
            else:
                self.driver.get(self.url)
        self.wait("the page never ran kelvaror",
                  lambda: self.js("return document.body.dataset.state") in ("running", "failed"))
        state = self.js("return document.body.dataset.state")
        if state == "failed":
            raise RuntimeError("the page says: " + self.js(
                "return document.getElementById('failure').textContent"))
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

    def scale(self):
        """CSS pixels per window pixel."""
        return self.canvas_rect()[2] / window_w

    def at(self, control):
        """The page point at the centre of a control, wherever the window is scaled to."""
        left, top, width, _ = self.canvas_rect()
        x, y = centre(controls[control])
        return left + x * width / window_w, top + y * width / window_w

    def shot(self, name=None, element="screen"):
        png = self.driver.find_element("id", element).screenshot_as_png
        image = Image.open(io.BytesIO(png)).convert("RGB")
        if name:
            image.save(os.path.join(shots, name + ".png"))
        return image

    def page_shot(self, name):
        """The whole viewport, kept for a look."""
        Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).save(
            os.path.join(shots, name + ".png"))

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
        x, y = self.at(control)
        point = [{"x": x, "y": y}]
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def region(image, rect, dpr=1):
    """Where a control lies in a shot of the canvas; dpr: device pixels per window pixel."""
    x, y, w, h = rect
    box = (round(max(x, 0) * dpr), round(max(y, 0) * dpr),
           round(min(x + w, window_w) * dpr), round(min(y + h, window_h) * dpr))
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

        # A tap is a click: reset by touch. (With touch on, the page takes itself for a touch
        # screen and grows the window; without, it is back at its own size.)
        page.tap("Tastoreset")
        page.wait("a tap on reset did nothing", lambda: page.message().endswith(RESET), 10)
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        page.wait("the window did not come back to its size",
                  lambda: page.canvas_rect()[2] == window_w, 10)
        time.sleep(0.5)
        reset = page.shot("tap-reset")
        check(changed(start, reset, controls["Tsoldi1"]) < 20, "a tap on reset took the pointer away")

        # A reload keeps the game: here the reset, with its message and its time.
        before = page.message()
        page.open(reload=True)
        again = page.shot("reloaded")
        check(page.message() == before,
              f"after a reload the status line reads what it read ({page.message()!r})")
        check(changed(reset, again, (0, 0, window_w, window_h)) < 50,
              "after a reload the page shows what it showed")
    finally:
        page.close()


def pause_checks(how, press_at, zero_at, reset_at):
    """The zero pause's length, from the times the press, the zero message and the reset were seen.
    The pause starts after the press and before the zero message is seen, but a busy machine may
    see that message late: only the press bounds the pause's start from below."""
    check(zero_at - press_at < 300,
          f"{how}: the zero message comes {zero_at - press_at:.0f} ms after the press")
    check(reset_at - press_at >= 2000,
          f"{how} holds the pause: the reset comes {reset_at - press_at:.0f} ms after the press")
    check(reset_at - zero_at <= 3000,
          f"{how}: the reset comes {reset_at - zero_at:.0f} ms after the zero message")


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

        # Short waits: the two shots below must both fall inside the 2000 ms pause, and on a busy
        # machine each takes a few hundred ms. The notes move every 65 ms, so 200 ms between the
        # shots shows whether they stand still.
        page.click("button0")
        time.sleep(0.2)
        page.click("button5")  # during the pause: waits until it is over
        time.sleep(0.1)
        during = page.message()  # (before the shots, which take their time on a busy machine)
        held1 = page.shot("zero-pause")
        time.sleep(0.2)
        held2 = page.shot("zero-pause-later")
        check(during == ZERO, f"the zero message shows during the pause ({during!r})")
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
        pause_checks("clicked, 0", press0, zero_at, reset_at)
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


def share_changed(a, b, rect, dpr, blur=0):
    """The share of a control's pixels that differ clearly between two shots. blur (in device
    pixels) evens out how two renderings resample an edge, and leaves what moved or changed."""
    a, b = region(a, rect, dpr), region(b, rect, dpr)
    if blur:
        a, b = a.filter(ImageFilter.GaussianBlur(blur)), b.filter(ImageFilter.GaussianBlur(blur))
    diff = ImageChops.difference(a, b).convert("L")
    values = list(diff.getdata())
    return sum(1 for v in values if v > 24) / max(len(values), 1)


def fits_the_screen(page, how, insets=(0, 0, 0, 0)):
    """The window whole in the viewport, scaled uniformly to fill it but for the margin,
    centred, nothing to scroll, and its canvas holding the device pixels it covers. insets:
    the screen's safe-area insets (top, right, bottom, left), which the window keeps out of."""
    left, top, width, height = page.canvas_rect()
    view_w, view_h, scroll_w, scroll_h, backing_w, backing_h = page.js(
        "const c = document.getElementById('screen'), s = document.scrollingElement;"
        "return [innerWidth, innerHeight, s.scrollWidth, s.scrollHeight, c.width, c.height];")
    inset_top, inset_right, inset_bottom, inset_left = insets
    safe_w, safe_h = view_w - inset_left - inset_right, view_h - inset_top - inset_bottom
    check(left >= inset_left and top >= inset_top and left + width <= view_w - inset_right and
          top + height <= view_h - inset_bottom,
          f"{how}: the window lies inside the {safe_w}x{safe_h} safe part of the {view_w}x{view_h}"
          f" viewport ({width:.0f}x{height:.0f} at {left:.0f},{top:.0f})")
    check(abs(width / window_w - height / window_h) <= 1 / window_h,
          f"{how}: the window is scaled uniformly ({width / window_w:.4f} across, "
          f"{height / window_h:.4f} down)")
    # (A few pixels less where the exact height asks for it: index.html.in, fit().)
    room = min(safe_w - 2 * MARGIN - width, safe_h - 2 * MARGIN - height)
    check(0 <= room < 4, f"{how}: the window fills the safe part but for the margin "
          f"({room:.0f} pixels more)")
    check(abs(left - inset_left - (safe_w - width) / 2) <= 1 and
          abs(top - inset_top - (safe_h - height) / 2) <= 1, f"{how}: the window is centred")
    check(scroll_w <= view_w and scroll_h <= view_h, f"{how}: nothing to scroll "
          f"({scroll_w}x{scroll_h} in {view_w}x{view_h})")
    want = (round(width * page.dpr), round(height * page.dpr))
    check(abs(backing_w - want[0]) <= 1 and abs(backing_h - want[1]) <= 1,
          f"{how}: the canvas holds the {want[0]}x{want[1]} device pixels it covers "
          f"({backing_w}x{backing_h})")
    return width / window_w * page.dpr


def advice_drawn(page, reference, density, how, blur=0):
    """The low pointer's pile drawn, the high pointer's not, against a shot without them."""
    shot = page.shot(f"phone-{how}")
    pile = share_changed(reference, shot, controls["Tsoldi1"], density, blur)
    other = share_changed(reference, shot, controls["Tsoldi2"], density, blur)
    # (Against the page's picture, at another density, a few per cent differ anyway.)
    check(pile > 0.3 and other < (0.15 if blur else 0.05),
          f"{how}: the low pile is drawn ({pile:.0%} of it changed), the high one not ({other:.0%})")


def phone_checks(url, pictures):
    """A phone, portrait then turned to landscape: the window fits, taps land, the advice
    stays."""
    page = Page(url, phone=PHONE)
    try:
        density = fits_the_screen(page, "portrait")
        check(density >= 1.5, f"portrait: the window is drawn at a density of {density:.2f}")
        start = page.shot("phone-portrait-start")
        # A double tap on 5 is one click, as a double click is: 5 is taken once, and no pair
        # (5, 5) is analysed. Judged on taps that reached the page as a double tap: a busy
        # machine may deliver them further apart, which is reported and tried again.
        for attempt in range(3):
            before = page.message()
            page.tap("button5")
            page.tap("button5")
            time.sleep(0.8)
            first, second = page.js("return window.__probe.presses.slice(-2)")
            if second - first < DOUBLE_CLICK_MS:
                break
            print(f"     the two taps reached the page {second - first:.0f} ms apart, not a "
                  "double tap: tried again", flush=True)
            page.tap("Tastoreset")
            page.wait("no reset", lambda: page.message().endswith(RESET), 10)
        check(page.message() == before,
              f"a double tap on 5 selects it once ({page.message()!r})")
        page.tap("button7")
        page.wait("no advice from taps on 5 and 7", lambda: page.message().endswith(BET_LOW), 10)
        time.sleep(0.3)
        advice_drawn(page, start, density, "portrait")
        page.page_shot("phone-portrait")

        before = page.canvas_rect()
        page.rotate(PHONE[1], PHONE[0])
        page.wait("the window was not re-fitted", lambda: page.canvas_rect() != before, 10)
        time.sleep(0.8)
        density = fits_the_screen(page, "landscape")
        check(page.message().endswith(BET_LOW), "landscape: the advice is still given")
        # Without the pointers: the first frame as the page's 2x picture shows it.
        reference = Image.open(os.path.join(site, "first-frame@2x.webp")).convert("RGB").resize(
            page.shot().size, Image.LANCZOS)
        advice_drawn(page, reference, density, "landscape", blur=2)
        page.page_shot("phone-landscape")
    finally:
        page.close()


def picture_checks(url):
    """Before the program runs the page shows its first frame as a picture, the largest
    contentful paint; taps on it do nothing; the program's first frame takes over unchanged."""
    page = Page(url, phone=PHONE, before=HOLD, start=False)
    try:
        page.driver.get(url)
        page.wait("the picture never loaded", lambda: page.js(
            "const p = document.getElementById('first-frame'); return p && p.complete && "
            "p.naturalWidth > 0"), 30)
        time.sleep(0.5)
        state, chosen = page.js("return [document.body.dataset.state, "
                                "document.getElementById('first-frame').currentSrc]")
        check(state == "loading", f"the picture shows while the page is {state}")
        check("first-frame@2x" in chosen, f"at a density of 1.5 or more the 2x picture ({chosen})")
        picture = page.shot("phone-picture", element="window")
        page.page_shot("phone-picture-page")
        # The progress strip lies over the picture's bottom edge: compared above it.
        strip = page.js("const w = document.getElementById('window').getBoundingClientRect(),"
                        " l = document.getElementById('loading').getBoundingClientRect();"
                        "return (w.bottom - l.top) / w.height;")
        largest = page.js("""
            return new Promise((done) => new PerformanceObserver((list) => {
              const last = list.getEntries().at(-1);
              done(last.element ? last.element.id : last.url);
            }).observe({ type: 'largest-contentful-paint', buffered: true }));""")
        check(largest == "first-frame", f"the largest contentful paint is the picture ({largest})")
        page.tap("button5")
        time.sleep(0.6)
        page.tap("button7")
        page.js("window.__release()")
        page.open(navigate=False)
        check(page.message() == INSTRUCTIONS, "taps on the picture were not kept "
              f"({page.message()!r})")
        program = page.shot("phone-program-first-frame", element="window")
        check(picture.size == program.size, f"the picture and the canvas cover the same pixels "
              f"({picture.size}, {program.size})")
        if picture.size == program.size:
            above = (0, 0, window_w, int(window_h * (1 - strip)))
            density = picture.size[0] / window_w
            # The program draws the 2x pictures at 1.78 by nearest pixel, the browser the
            # picture smoothly, and the text is rasterised at each density: edges differ by a
            # device pixel. Evened out, 3 % of the pixels still differ; a frame 3 device pixels
            # off differs in 19 %, one 1 % larger in 28 %.
            outside = share_changed(picture, program, above, density, blur=2)
            check(outside < 0.06, f"the program's first frame is the picture ({outside:.1%} of "
                  "the pixels differ clearly)")
    finally:
        page.close()


def loading_checks(url):
    """On a phone's connection the page asks for the program once the picture is in (which so
    has the connection to itself), downloads each of its files once, and shows the download's
    progress once a frame at most."""
    page = Page(url, phone=PHONE, before=PROGRESS_PROBE, start=False)
    try:
        down, up, latency = PHONE_NETWORKS["Fast 4G"]
        page.driver.execute_cdp_cmd("Network.enable", {})
        page.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": latency, "downloadThroughput": down,
            "uploadThroughput": up})
        page.open()
        asked = page.js("""
            const asked = {};
            for (const e of performance.getEntriesByType('resource')) {
              const file = new URL(e.name).pathname.split('/').pop();
              (asked[file] = asked[file] || []).push([e.startTime, e.responseEnd]);
            }
            return asked;""")
        picture = asked.get("first-frame@2x.webp", [[0, 0]])[0]
        for file in ("kelvaror.js", "kelvaror.wasm"):
            times = asked.get(file, [])
            check(len(times) == 1, f"{file} is downloaded once ({len(times)} times)")
            check(bool(times) and times[0][0] >= picture[1], f"{file} is asked for once the "
                  f"picture has arrived ({times[:1]}, the picture at {picture[1]:.0f} ms)")
        value, sets, frames = page.js("return [document.getElementById('progress').value, "
                                      "window.__progress.sets, window.__progress.frames]")
        check(value == 1, f"the progress bar counted the whole program ({value})")
        check(0 < sets <= frames + 1,
              f"the progress bar was set once a frame at most ({sets} times in {frames} frames)")
    finally:
        page.close()


def accessible_buttons(page):
    """The page's buttons as Chromium's accessibility tree has them: name -> DOM node."""
    tree = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
    buttons = {}
    for node in tree["nodes"]:
        if node.get("ignored") or node.get("role", {}).get("value") != "button":
            continue
        buttons[node.get("name", {}).get("value")] = node.get("backendDOMNodeId")
    return buttons


def press(page, node):
    """A screen reader's press: the button's default action, a click without a pointer.
    Returns the page's time just before it, which no effect of the press can precede."""
    target = page.driver.execute_cdp_cmd("DOM.resolveNode", {"backendNodeId": node})
    return page.driver.execute_cdp_cmd("Runtime.callFunctionOn", {
        "objectId": target["object"]["objectId"], "returnByValue": True,
        "functionDeclaration": "function () { const t = performance.now(); this.click(); return t; }"}
    )["result"]["value"]


def screen_reader_checks(url):
    page = Page(url, phone=PHONE)
    try:
        page.wait("no buttons for screen readers", lambda: len(accessible_buttons(page)) >= 38, 10)
        buttons = accessible_buttons(page)
        names = [str(n) for n in range(37)] + ["Reset"]
        check(sorted(buttons) == sorted(names),
              f"the accessibility tree has the 38 buttons 0 to 36 and Reset ({sorted(buttons)})")
        placed = page.js("""
            const out = {};
            for (const b of document.querySelectorAll('#controls button')) {
              const r = b.getBoundingClientRect();
              out[b.textContent] = [r.left + r.width / 2, r.top + r.height / 2];
            }
            return out;""")
        far = [name for name in ("5", "7", "Reset") if max(
            abs(a - b) for a, b in zip(placed[name], page.at(
                "Tastoreset" if name == "Reset" else f"button{name}"))) > 1.5]
        check(not far, f"each button lies over its control ({far or 'all'})")
        start = page.shot()
        density = page.scale() * page.dpr
        press(page, buttons["5"])
        press(page, buttons["7"])
        page.wait("no advice from the buttons 5 and 7", lambda: page.message().endswith(BET_LOW), 10)
        time.sleep(0.3)
        advice_drawn(page, start, density, "screen-reader")
        press(page, buttons["Reset"])
        page.wait("no reset from the Reset button", lambda: page.message().endswith(RESET), 10)
        time.sleep(0.3)

        press0 = press(page, buttons["0"])
        time.sleep(0.4)
        press(page, buttons["5"])  # during the pause: held until it is over
        page.wait("no reset after the zero pause", lambda: page.message().endswith(RESET)
                  and any(text == ZERO for _, text in page.texts()), 10)
        time.sleep(0.5)
        texts = page.texts()
        zero_at = next(t for t, text in texts if text == ZERO)
        reset_at = next(t for t, text in texts if t > zero_at and text.endswith(RESET))
        pause_checks("pressed by a reader, 0", press0, zero_at, reset_at)
        after = page.shot()
        check(share_changed(start, after, controls["dollaro5"], density) > 0.3,
              "the press on 5 made during the pause is taken after the reset")
    finally:
        page.close()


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
        everyone_checks.run(sys.modules[__name__], site, url)
        phone_checks(url, pictures)
        picture_checks(url)
        loading_checks(url)
        screen_reader_checks(url)
        app_checks.run(sys.modules[__name__], site, url)
    finally:
        server.shutdown()
    if failures:
        print(f"{len(failures)} web check(s) failed", file=sys.stderr)
        sys.exit(1)
    print("web page: all checks passed")
