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
from web_browser import (PHONE_NETWORKS, PHONE_SCREEN, chromium, emulate_screen,  # noqa: E402
                         serve)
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
  const screen = document.getElementById('screen');
  screen.addEventListener('pointerdown', () => window.__probe.presses.push(performance.now()),
                          true);
  // When the canvas last took another backing store, which clears it: the layout has settled
  // once a frame was drawn after that.
  new MutationObserver(() => { window.__probe.lastResize = performance.now(); })
      .observe(screen, { attributes: true, attributeFilter: ['width', 'height'] });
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

# The pause after a click on zero, during which the program handles nothing.
PAUSE_MS = 2000
# Qt's double-click interval: two presses closer than this are a double click.
DOUBLE_CLICK_MS = 400
# Time let pass on purpose, to see something not happen: the notes move every 65 ms, so over
# this long a note that stands still shows it.
STILL_WINDOW_S = 0.2
# How long a double tap is given to select a second number, which it must not do.
NO_SECOND_SELECTION_S = 0.5
# Two taps this far apart are two taps, not a double tap.
TAPS_APART_S = 1.5 * DOUBLE_CLICK_MS / 1000

# How long a wait for what the page is to do may take, however busy the machine: a wait that
# runs out is reported, and the checks after it say what is wrong.
DEADLINE_S = 20
# How often a wait looks again.
POLL_S = 0.05
# The layout has settled when the canvas kept its place and size over this many frames.
SETTLED_FRAMES = 3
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


def waited(what, start):
    """Says how long a wait for `what`, begun at time.monotonic() `start`, took."""
    print(f"     {what} after {(time.monotonic() - start) * 1000:.0f} ms", flush=True)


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

    def __init__(self, url, lang="en-US", dpr=1, clock=None, phone=False, profile=None,
                 before="", start=True, args=()):
        """phone: on the phone's screen (web_browser.PHONE_SCREEN), upright, with touch;
        profile: the profile folder of an earlier visit; before: a script run before the
        page's own; start: open the page and wait until the program runs; args: Chromium's."""
        self.profile = profile or tempfile.TemporaryDirectory()
        args = [f"--lang={lang}", *args] + (
            [] if phone else [f"--force-device-scale-factor={dpr}"])
        self.driver = chromium(self.profile.name, args, {"intl.accept_languages": lang})
        self.dpr = PHONE_SCREEN["deviceScaleFactor"] if phone else dpr
        self.url = url
        if phone:
            self.rotate(PHONE_SCREEN["width"], PHONE_SCREEN["height"])
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": before + (clock or "") + PROBE})
        if start:
            self.open()

    def rotate(self, width, height):
        """Turns the emulated phone's screen to width x height CSS pixels."""
        emulate_screen(self.driver, width, height)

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
            time.sleep(POLL_S)
        raise TimeoutError(f"{what} after {limit} s")

    def frames(self, count=2):
        """Waits until the page has shown `count` more animation frames: whatever was asked
        of it before is drawn by then."""
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            let left = arguments[0];
            const next = () => (--left > 0 ? requestAnimationFrame(next) : done());
            requestAnimationFrame(next);""", count)

    def settle(self):
        """Waits until the layout holds still: the canvas kept its place, size and backing
        store over SETTLED_FRAMES frames, and a frame was drawn after it last took another
        backing store."""
        start = time.monotonic()
        self.driver.set_script_timeout(DEADLINE_S + 10)
        settled = self.driver.execute_async_script("""
            const [frames, limit] = arguments, done = arguments[arguments.length - 1];
            const p = window.__probe, canvas = document.getElementById('screen');
            const until = performance.now() + limit;
            let last = null, same = 0;
            const look = () => {
              const r = canvas.getBoundingClientRect();
              const now = [r.left, r.top, r.width, r.height, canvas.width, canvas.height].join();
              same = now === last ? same + 1 : 0;
              last = now;
              if (same >= frames && p.lastDraw >= (p.lastResize || 0)) done(true);
              else if (performance.now() > until) done(false);
              else requestAnimationFrame(look);
            };
            requestAnimationFrame(look);""", SETTLED_FRAMES, DEADLINE_S * 1000)
        waited("the layout settled" if settled else
               f"the layout still moved or was not drawn again, {DEADLINE_S} s on", start)

    def shot_when(self, what, condition, name=None, element="screen"):
        """Shots of the page until condition(shot) holds, DEADLINE_S at most; says how long
        that took and returns the shot that showed it, or the last one: the checks after it
        say what is wrong."""
        start = time.monotonic()
        while True:
            shot = self.shot(element=element)
            if condition(shot):
                waited(what, start)
                break
            if time.monotonic() - start > DEADLINE_S:
                print(f"     {what}: not within {DEADLINE_S} s", flush=True)
                break
        if name:
            shot.save(os.path.join(shots, name + ".png"))
        return shot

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
        self.settle()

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
        page.shot_when("the note over 5",
                       lambda shot: changed(start, shot, controls["dollaro5"]) > 100)
        page.click("button7")
        page.wait("no advice", lambda: page.message().endswith(BET_LOW), DEADLINE_S)
        advised = page.shot_when("the low hand and pile", lambda shot: all(
            changed(start, shot, controls[name]) > 100 for name in ("Tmanoqui1", "Tsoldi1")),
                                 "five-seven")
        check(page.message().startswith("Time: "), "the advice is time-stamped")
        for name, shown in [("Tmanoqui1", True), ("Tsoldi1", True), ("dollaro5", True),
                            ("dollaro7", True), ("Tmanoqui2", False), ("Tsoldi2", False)]:
            n = changed(start, advised, controls[name])
            check((n > 100) == shown, f"{name} is {'drawn' if shown else 'not drawn'} ({n} pixels changed)")

        # The window keeps its size when the browser window grows: the pile stays cut at the
        # table's edge, and nothing is drawn beyond the canvas.
        page.driver.set_window_size(1200, 900)
        page.wait("the browser window did not grow",
                  lambda: page.js("return innerWidth") > 800, DEADLINE_S)
        page.settle()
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
        page.wait("a tap on reset did nothing", lambda: page.message().endswith(RESET), DEADLINE_S)
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        page.wait("the window did not come back to its size",
                  lambda: page.canvas_rect()[2] == window_w, DEADLINE_S)
        page.settle()
        reset = page.shot_when("the pointer gone after the reset", lambda shot: changed(
            start, shot, controls["Tsoldi1"]) < 20, "tap-reset")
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
    see that message late: only the press bounds the pause's start from below. The one check of
    the pause against the real clock; how soon the message comes is reported, and needs only to
    fall inside the pause."""
    check(zero_at - press_at < PAUSE_MS,
          f"{how}: the zero message comes within the pause, {zero_at - press_at:.0f} ms after "
          "the press")
    check(reset_at - press_at >= PAUSE_MS,
          f"{how} holds the pause: the reset comes {reset_at - press_at:.0f} ms after the press")
    check(reset_at - zero_at <= 3000,
          f"{how}: the reset comes {reset_at - zero_at:.0f} ms after the zero message")


def zero_checks(url):
    page = Page(url)
    try:
        start = page.shot()
        note = controls["dollaro7"]
        page.click("button7")
        a = page.shot_when("the note over 7", lambda shot: changed(start, shot, note) > 100)
        b = page.shot_when("the note over 7 moved", lambda shot: changed(a, shot, note) > 0)
        check(changed(a, b, note) > 0, "the note over 7 moves before the pause")

        # No waiting beyond what each step needs: the two shots below must both fall inside the
        # 2000 ms pause, and on a busy machine each takes a few hundred ms.
        page.click("button0")
        page.wait("no zero message", lambda: page.message() == ZERO, DEADLINE_S)
        page.click("button5")  # during the pause: waits until it is over
        page.wait("the click on 5 never reached the page",
                  lambda: len(page.js("return window.__probe.presses")) == 3, DEADLINE_S)
        page.frames()
        during = page.message()  # (before the shots, which take their time on a busy machine)
        held1 = page.shot("zero-pause")
        time.sleep(STILL_WINDOW_S)  # on purpose: long enough for a note that moves to show it
        held2 = page.shot("zero-pause-later")
        check(during == ZERO, f"the zero message shows during the pause ({during!r})")
        check(changed(start, held1, controls["messaggi"]) > 200, "the zero message is drawn")
        check(changed(start, held1, note) > 100, "the note over 7 stays on screen during the pause")
        check(changed(held1, held2, note) == 0, "the note over 7 stands still during the pause")
        check(changed(start, held1, controls["dollaro5"]) < 20, "a click on 5 during the pause shows nothing")

        page.wait("no reset after the pause", lambda: page.message().endswith(RESET), DEADLINE_S)
        after = page.shot_when("the note over 7 gone, the one over 5 shown", lambda shot: changed(
            start, shot, note) < 20 and changed(start, shot, controls["dollaro5"]) > 100,
                               "zero-after")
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
    """The zero message is on the canvas before the pause is over: the first draw after the
    status line took it comes within the pause, not held back with the program."""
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
                  lambda: page.js("return window.__probe.zeroDrawn"), DEADLINE_S)
        press = page.js("return window.__probe.presses[0]")
        drawn = page.js("return window.__probe.zeroDrawn")
        check(drawn - press < PAUSE_MS,
              f"the zero message is drawn within the pause, {drawn - press:.0f} ms after the press")
    finally:
        page.close()


def locale_checks(url):
    for lang, clock in [("fi-FI", "9.05.07"), ("de-DE", "09:05:07"), ("en-US", "9:05:07")]:
        page = Page(url, lang=lang, clock=FIXED_CLOCK)
        try:
            start = page.shot()
            page.click("Tastoreset")
            page.wait("no reset message", lambda: page.message().endswith(RESET), DEADLINE_S)
            want = f"Time: {clock}{RESET}"
            check(page.message() == want, f"{lang}: {page.message()!r}, expected {want!r}")
            drawn = page.shot_when(f"{lang}: the reset message", lambda shot: changed(
                start, shot, controls["messaggi"]) > 200, f"reset-{lang}")
            check(changed(start, drawn, controls["messaggi"]) > 200,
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
    shot = page.shot_when(f"{how}: the low pile", lambda shot: share_changed(
        reference, shot, controls["Tsoldi1"], density, blur) > 0.3, f"phone-{how}")
    pile = share_changed(reference, shot, controls["Tsoldi1"], density, blur)
    other = share_changed(reference, shot, controls["Tsoldi2"], density, blur)
    # (Against the page's picture, at another density, a few per cent differ anyway.)
    check(pile > 0.3 and other < (0.15 if blur else 0.05),
          f"{how}: the low pile is drawn ({pile:.0%} of it changed), the high one not ({other:.0%})")


def phone_checks(url, pictures):
    """A phone, portrait then turned to landscape: the window fits, taps land, the advice
    stays."""
    page = Page(url, phone=True)
    try:
        density = fits_the_screen(page, "portrait")
        check(density >= 1.5, f"portrait: the window is drawn at a density of {density:.2f}")
        start = page.shot("phone-portrait-start")
        # A double tap on 5 is one click, as a double click is: 5 is taken once, and no pair
        # (5, 5) is analysed. Judged on taps that reached the page as a double tap: a busy
        # machine may deliver them further apart, which is reported and tried again.
        for attempt in range(3):
            before = page.message()
            pressed = len(page.js("return window.__probe.presses"))
            page.tap("button5")
            page.tap("button5")
            page.wait("the taps never reached the page", lambda: len(
                page.js("return window.__probe.presses")) >= pressed + 2, DEADLINE_S)
            # Time let pass on purpose: a second selection of 5 would show by then.
            time.sleep(NO_SECOND_SELECTION_S)
            first, second = page.js("return window.__probe.presses.slice(-2)")
            if second - first < DOUBLE_CLICK_MS:
                break
            print(f"     the two taps reached the page {second - first:.0f} ms apart, not a "
                  "double tap: tried again", flush=True)
            page.tap("Tastoreset")
            page.wait("no reset", lambda: page.message().endswith(RESET), DEADLINE_S)
        check(page.message() == before,
              f"a double tap on 5 selects it once ({page.message()!r})")
        page.tap("button7")
        page.wait("no advice from taps on 5 and 7", lambda: page.message().endswith(BET_LOW),
                  DEADLINE_S)
        advice_drawn(page, start, density, "portrait")
        page.page_shot("phone-portrait")

        before = page.canvas_rect()
        page.rotate(PHONE_SCREEN["height"], PHONE_SCREEN["width"])
        page.wait("the window was not re-fitted", lambda: page.canvas_rect() != before, DEADLINE_S)
        page.settle()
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
    page = Page(url, phone=True, before=HOLD, start=False)
    try:
        page.driver.get(url)
        page.wait("the picture never loaded", lambda: page.js(
            "const p = document.getElementById('first-frame'); return p && p.complete && "
            "p.naturalWidth > 0"), 30)
        # Decoded, and on screen a frame later.
        page.driver.execute_async_script(
            "const done = arguments[0];"
            "document.getElementById('first-frame').decode().then(() => done(), () => done());")
        page.frames()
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
        # Time let pass on purpose: two taps, not a double tap.
        time.sleep(TAPS_APART_S)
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
    page = Page(url, phone=True, before=PROGRESS_PROBE, start=False)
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
    page = Page(url, phone=True)
    try:
        page.wait("no buttons for screen readers", lambda: len(accessible_buttons(page)) >= 38,
                  DEADLINE_S)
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
        page.wait("no advice from the buttons 5 and 7", lambda: page.message().endswith(BET_LOW),
                  DEADLINE_S)
        advice_drawn(page, start, density, "screen-reader")
        press(page, buttons["Reset"])
        page.wait("no reset from the Reset button", lambda: page.message().endswith(RESET),
                  DEADLINE_S)
        page.shot_when("the advice gone after the reset", lambda shot: all(share_changed(
            start, shot, controls[name], density) < 0.05 for name in ("Tsoldi1", "dollaro5")))

        press0 = press(page, buttons["0"])
        page.wait("no zero message", lambda: page.message() == ZERO, DEADLINE_S)
        press(page, buttons["5"])  # during the pause: held until it is over
        page.wait("no reset after the zero pause", lambda: page.message().endswith(RESET)
                  and any(text == ZERO for _, text in page.texts()), DEADLINE_S)
        texts = page.texts()
        zero_at = next(t for t, text in texts if text == ZERO)
        reset_at = next(t for t, text in texts if t > zero_at and text.endswith(RESET))
        pause_checks("pressed by a reader, 0", press0, zero_at, reset_at)
        after = page.shot_when("the note over 5 after the reset", lambda shot: share_changed(
            start, shot, controls["dollaro5"], density) > 0.3)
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
