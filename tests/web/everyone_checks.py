# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page for everyone: each way its start can fail said in one sentence that screen readers
hear, a keyboard user's focus seen, the notes still for a player who asks for less motion, a
failed action reported in the page with the program going on, and all of it under the page's
content policy.

Run from web_e2e.py, whose helpers (`e2e`: Page, check, the controls...) these checks use.
"""

import io
import time

from PIL import Image, ImageChops
from web_browser import serve

# Put into a page before its own scripts: every content-policy violation it reports.
POLICY_PROBE = """
window.__violations = [];
document.addEventListener('securitypolicyviolation', (event) => window.__violations.push(
    `${event.violatedDirective} ${event.blockedURI}`));
"""

# How long a note is watched to see that it stands still.
STILL_WATCH_S = 0.5

NO_COMPILE_STREAMING = "delete WebAssembly.compileStreaming;"
OUT_OF_MEMORY = """
WebAssembly.instantiate = () =>
    Promise.reject(new RangeError('WebAssembly.Memory(): could not allocate memory'));
"""


def failure(page):
    return page.js("return [document.body.dataset.state, "
                   "document.getElementById('failure').textContent]")


def alerts(page):
    """The text of every alert in Chromium's accessibility tree."""
    texts = []
    for node in page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]:
        if node.get("ignored") or node.get("role", {}).get("value") != "alert":
            continue
        target = page.driver.execute_cdp_cmd(
            "DOM.resolveNode", {"backendNodeId": node["backendDOMNodeId"]})
        texts.append(page.driver.execute_cdp_cmd("Runtime.callFunctionOn", {
            "objectId": target["object"]["objectId"], "returnByValue": True,
            "functionDeclaration": "function () { return this.textContent.trim(); }"}
        )["result"]["value"])
    return texts


def failure_checks(e2e, url):
    """Each way the start can fail: one sentence over the picture, an alert for readers, and a
    way to try again where trying again may help; without compileStreaming the page goes on."""
    cases = [
        # what, blocked URLs, a script before the page's, Chromium's arguments, the server's
        # silent paths, the sentence's start (None: the program runs) and whether it offers
        # to try again
        ("its .wasm blocked", ["*.wasm*"], "", [], False,
         "kelvaror could not be loaded. Check the connection", True),
        ("its .js blocked", ["*/kelvaror.js*"], "", [], False,
         "kelvaror could not be loaded. Check the connection", True),
        ("without WebGL", [], "", ["--disable-webgl"], False,
         "kelvaror cannot run in this browser: it does not support WebGL", False),
        ("out of memory at instantiation", [], OUT_OF_MEMORY, [], False,
         "kelvaror needs more memory than this device has free. Close other apps or tabs", True),
        ("its .wasm stalled", [], "", [], ".wasm",
         "kelvaror stopped loading: the connection has not answered for 15 seconds", True),
        ("without WebAssembly.compileStreaming", [], NO_COMPILE_STREAMING, [], False, None,
         False),
    ]
    server, own_url = serve(e2e.SITE)
    try:
        for what, blocked, before, args, silent, sentence, retry in cases:
            page = e2e.Page(own_url, before=before, start=False, args=args)
            try:
                page.driver.execute_cdp_cmd("Network.enable", {})
                page.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": blocked})
                server.silent = silent
                page.driver.get(own_url)
                page.wait(f"{what}: the page neither ran nor failed", lambda: page.js(
                    "return document.body.dataset.state") != "loading", 60)
                state, text = failure(page)
                if sentence is None:
                    e2e.check(state == "running", f"{what}, kelvaror runs ({state}: {text!r})")
                    continue
                e2e.check(state == "failed" and text.startswith(sentence),
                          f"{what}, the page says {text!r}")
                e2e.check(text in alerts(page), f"{what}, screen readers hear it as an alert")
                offered = page.js("return !document.getElementById('retry')"
                                  ".classList.contains('gone')")
                e2e.check(offered == retry,
                          f"{what}, {'a' if retry else 'no'} button to try again")
                visible = page.js("return [...document.querySelectorAll('#loading > *')]"
                                  ".filter((e) => e.offsetParent).map((e) => e.id)")
                e2e.check(visible == (["failure", "retry"] if retry else ["failure"]),
                          f"{what}, the sentence stands alone ({visible})")
            finally:
                server.silent = False
                page.close()
    finally:
        server.gone = True
        server.shutdown()

    # JavaScript off: the one sentence, and nothing that says it is loading.
    page = e2e.Page(url, start=False)
    try:
        page.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        page.driver.get(url)
        shown = page.driver.find_element("id", "loading").text
        sentence = "kelvaror needs JavaScript, which this browser has switched off."
        e2e.check(shown == sentence, f"without JavaScript the page says {shown!r}")
        e2e.check(sentence in alerts(page), "without JavaScript screen readers hear it")
    finally:
        page.close()


def eventually(condition, limit=10):
    """Whether condition() comes true within `limit` seconds."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


def viewport_shot(page):
    """The whole viewport as the screen shows it, overlays over the canvas included."""
    return Image.open(io.BytesIO(page.driver.get_screenshot_as_png())).convert("RGB")


def keyboard_checks(e2e, url):
    """A Tab from the keyboard lands on a reader button, and its control shows the focus."""
    page = e2e.Page(url, phone=True)
    try:
        page.wait("no buttons for screen readers",
                  lambda: page.js("return document.querySelectorAll('#controls button').length")
                  >= 38, e2e.DEADLINE_S)
        before = viewport_shot(page)
        for kind in ("keyDown", "keyUp"):
            page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": "Tab", "code": "Tab", "windowsVirtualKeyCode": 9})
        focused = page.js("const e = document.activeElement; return e && e.closest('#controls')"
                          " ? e.textContent : (e && (e.id || e.tagName))")
        e2e.check(focused == "0", f"a Tab lands on the first reader button ({focused!r})")
        ring = page.js("const s = getComputedStyle(document.activeElement);"
                       "return [s.opacity, s.outlineStyle];")
        e2e.check(ring == ["1", "solid"], f"the focused button shows a ring ({ring})")
        after = viewport_shot(page)
        after.save(f"{e2e.shots}/phone-keyboard-focus.png")
        left, top, width, height = page.js(
            "const r = document.activeElement.getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")
        box = tuple(round(v * page.dpr) for v in (left, top, left + width, top + height))
        diff = ImageChops.difference(before.crop(box), after.crop(box)).convert("L")
        seen = sum(1 for v in diff.getdata() if v > 24) / max(1, diff.width * diff.height)
        e2e.check(seen > 0.05, f"the ring is drawn over the zero ({seen:.0%} of it changed)")
    finally:
        page.close()


def motion_checks(e2e, url):
    """With reduced motion asked for, a shown note stands still on its first frame; without,
    it moves."""
    note = e2e.controls["dollaro5"]
    for reduce in (True, False):
        page = e2e.Page(url)
        try:
            if reduce:
                page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                    {"name": "prefers-reduced-motion", "value": "reduce"}]})
                page.open(reload=True)
            start = page.shot()
            page.click("button5")
            first = page.shot_when("the note over 5", lambda shot: e2e.changed(
                start, shot, note) > 100)
            if reduce:
                # Time let pass on purpose: a note that moves shows it within a few of its
                # 65 ms steps.
                moved, until = 0, time.monotonic() + STILL_WATCH_S
                while time.monotonic() < until:
                    moved = max(moved, e2e.changed(first, page.shot(), note))
                e2e.check(moved == 0, "with less motion asked for, the note stands still "
                          f"({moved} pixels changed in {STILL_WATCH_S} s)")
            else:
                moved = e2e.changed(first, page.shot_when("the note over 5 moved", lambda shot:
                                                          e2e.changed(first, shot, note) > 0), note)
                e2e.check(moved > 0, "otherwise the note moves")
        finally:
            page.close()


def report_checks(e2e, url):
    """A handler that fails is reported in the page, announced, and closed; the program goes
    on, and nothing breaks the page's content policy on the way."""
    page = e2e.Page(url, before=POLICY_PROBE)
    try:
        policy = page.js("return document.querySelector("
                         "'meta[http-equiv=Content-Security-Policy]').content")
        e2e.check("'unsafe-eval'" not in policy and "object-src 'none'" in policy and
                  "base-uri 'none'" in policy and "'wasm-unsafe-eval'" in policy,
                  f"the page's content policy is strict ({policy})")
        page.js("window.kelvarorPage.module.kelvarorFailNextZeroPause()")
        page.click("button0")
        page.wait("the failure was never reported", lambda: page.js(
            "return !document.getElementById('report').classList.contains('gone')"),
                  e2e.DEADLINE_S)
        said = page.js("return document.getElementById('report-text').textContent")
        e2e.check("fault injected" in said, f"the failure is reported in the page ({said!r})")
        roles = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        e2e.check(any(n.get("role", {}).get("value") == "alertdialog" and not n.get("ignored")
                      for n in roles), "screen readers hear the report")
        e2e.check(page.js("return document.activeElement.id") == "report-close",
                  "the report's button has the focus")
        page.shot("failure-report")
        page.driver.find_element("id", "report-close").click()
        e2e.check(page.js("return document.getElementById('report').classList"
                          ".contains('gone')"), "the report closes")
        page.click("button5")
        page.click("button7")
        e2e.check(eventually(lambda: page.message().endswith(e2e.BET_LOW)),
                  f"after the failure the next clicks give their advice ({page.message()!r})")
        violations = page.js("return window.__violations")
        e2e.check(violations == [], f"nothing broke the content policy ({violations})")
    finally:
        page.close()


def run(e2e, site, url):
    e2e.SITE = site
    failure_checks(e2e, url)
    keyboard_checks(e2e, url)
    motion_checks(e2e, url)
    report_checks(e2e, url)
