# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as an app in a player's hand, on a phone: it starts from its cache at once whatever
the network does, updates whole and only when the player says so, never runs files of two
builds, keeps the game through a reload, keeps the screen on, and takes touch as an app does.

Run from web_e2e.py, whose helpers (`e2e`: Page, check, the controls...) these checks use.
"""

import contextlib
import os
import shutil
import subprocess
import tempfile
import time

from web_browser import PHONE_SCREEN, serve

# Put into a page before its own scripts: the page's calls for persistent storage and for a
# screen wake lock (passed on to the browser), and when the page first runs the program.
APP_PROBE = """
window.__app = { persist: 0, wakeLocks: [], running: null };
if (navigator.storage && navigator.storage.persist) {
  const persist = navigator.storage.persist.bind(navigator.storage);
  navigator.storage.persist = () => { window.__app.persist += 1; return persist(); };
}
if (navigator.wakeLock) {
  const request = navigator.wakeLock.request.bind(navigator.wakeLock);
  navigator.wakeLock.request = (type) => {
    const asked = request(type);
    const record = { type, visibility: document.visibilityState, granted: null };
    window.__app.wakeLocks.push(record);
    asked.then((lock) => {
      record.granted = true;
      lock.addEventListener('release', () => { record.released = true; });
    }, () => { record.granted = false; });
    return asked;
  };
}
new MutationObserver(() => {
  if (window.__app.running === null && document.body &&
      document.body.dataset.state === 'running')
    window.__app.running = performance.now();
}).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
"""

# What a page needs before the program runs.
PAGE_AND_PROGRAM = {"/", "/index.html", "/kelvaror.js", "/kelvaror.wasm", "/first-frame.webp",
                    "/first-frame@2x.webp"}

OTHER_BUILD = "kelvaror is being updated on its server. Try again in a minute."


def site_key(page):
    return page.js("return document.querySelector('meta[name=kelvaror-site]').content")


def cache_name(url, key):
    """The cache a build of the site served at `url` is kept in (sw.js.in)."""
    return f"kelvaror {url} {key}"


def cached_sites(page):
    return page.driver.execute_async_script(
        "caches.keys().then(arguments[arguments.length - 1])")


def wait_for_cached_site(page, url):
    """The key of the page's build, once its service worker has cached it and taken over."""
    key = site_key(page)
    page.wait("the service worker never cached the site", lambda: page.js(
        "return !!navigator.serviceWorker.controller") and
        cached_sites(page) == [cache_name(url, key)], 60)
    return key


def worker_settled(page):
    """No build on its way into the cache: none installing."""
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.serviceWorker.getRegistration().then(
            (r) => done(!!r && !r.installing), () => done(false));""")


def update_offered(page):
    return page.js("return !document.getElementById('update').classList.contains('gone')")


def go_offline(driver, server):
    """The network off: for the page, and for its service worker, which the emulation of the
    page's connection does not reach, the server gone."""
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    server.gone = True
    server.shutdown()
    server.server_close()


def stamp(folder):
    """Stamps a changed site as a build does (dist/web/site.cmake)."""
    web = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "dist", "web")
    subprocess.run(["cmake", f"-DSITE={folder}", f"-DTEMPLATE={web}/sw.js.in",
                    "-P", f"{web}/site.cmake"], check=True, stdout=subprocess.DEVNULL)
    drop_stale_copies(folder)


def drop_stale_copies(folder):
    """Drops the precompressed copy of every file changed since it was made, as a build makes
    them anew: the server would otherwise hand out the old content in its place."""
    for name in os.listdir(folder):
        copy = os.path.join(folder, name)
        source, suffix = os.path.splitext(copy)
        if suffix in (".br", ".gz") and os.path.getmtime(source) > os.path.getmtime(copy):
            os.remove(copy)


def another_build(folder, mark, changed="kelvaror.js"):
    """The site as another build makes it, with one file changed: the page (a comment), the
    program's script (a comment) or its WebAssembly (a custom section, still valid)."""
    path = os.path.join(folder, changed)
    with open(path, "ab") as f:
        if changed.endswith(".wasm"):
            name = mark.encode()
            f.write(b"\x00" + bytes([len(name) + 1, len(name)]) + name)
        elif changed.endswith(".html"):
            f.write(f"<!-- {mark} -->\n".encode())
        else:
            f.write(f"\n// {mark}\n".encode())
    stamp(folder)


@contextlib.contextmanager
def visitor(e2e, folder, before="", start=True, **host):
    """A phone with a profile of its own on its first visit to `folder`, served by a host with
    the settings `host` (web_browser.serve's): yields the host, its address and the page
    (opened and running when `start`)."""
    server, url = serve(folder)
    for setting, value in host.items():
        setattr(server, setting, value)
    profile = tempfile.TemporaryDirectory()
    page = None
    try:
        page = e2e.Page(url, phone=True, profile=profile, before=before, start=start)
        yield server, url, page
    finally:
        if page:
            page.close()
        profile.cleanup()
        server.gone = True
        server.shutdown()


def tap_element(page, element_id):
    left, top, width, height = page.js(
        f"const r = document.getElementById('{element_id}').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height];")
    point = [{"x": left + width / 2, "y": top + height / 2}]
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                {"type": "touchStart", "touchPoints": point})
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                {"type": "touchEnd", "touchPoints": []})


def advice_given(e2e, page):
    """Taps 5 and 7; the advice they give."""
    page.tap("button5")
    page.tap("button7")
    page.wait("no advice after 5 and 7", lambda: page.message().endswith(e2e.BET_LOW),
              e2e.DEADLINE_S)
    return page.message()


def notes_move(e2e, page, number, density):
    """Whether the note over `number` changes between shots within a few seconds."""
    rect = e2e.controls[f"dollaro{number}"]
    first = page.shot()
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        if e2e.share_changed(first, page.shot(), rect, density) > 0.05:
            return True
    return False


def reload_checks(e2e, url):
    """A reload brings the game back as it was; a new tab starts fresh; a reload during the
    zero pause comes back as after the reset."""
    page = e2e.Page(url, phone=True)
    check = e2e.check
    try:
        start = page.shot()
        density = page.scale() * page.dpr
        message = advice_given(e2e, page)
        page.open(reload=True)
        check(page.message() == message,
              f"after a reload the advice reads as it did, time and all ({page.message()!r})")
        e2e.advice_drawn(page, start, density, "reloaded")
        check(all(e2e.share_changed(start, page.shot(), e2e.controls[f"dollaro{n}"], density)
                  > 0.3 for n in (5, 7)), "after a reload the notes over 5 and 7 are drawn")
        check(notes_move(e2e, page, 5, density), "after a reload the notes move")
        # Played on after the reload: the advice holds until the reset, as before it.
        page.tap("button9")
        page.tap("Tastoreset")
        page.wait("no reset after the reload", lambda: page.message().endswith(e2e.RESET),
                  e2e.DEADLINE_S)

        # A new tab is a new game.
        driver = page.driver
        first_tab = driver.current_window_handle
        driver.switch_to.new_window("tab")
        driver.get(url)
        page.wait("the new tab never ran kelvaror", lambda: page.js(
            "return document.body.dataset.state === 'running' && "
            "document.getElementById('status').textContent"), 60)
        check(page.message() == e2e.INSTRUCTIONS,
              f"a new tab starts fresh ({page.message()!r})")
        driver.close()
        driver.switch_to.window(first_tab)

        # The zero pause, reloaded before it ends: what comes back is its end, the reset.
        page.tap("button7")
        page.wait("no note over 7", lambda: e2e.share_changed(
            start, page.shot(), e2e.controls["dollaro7"], density) > 0.3, e2e.DEADLINE_S)
        page.tap("button0")
        page.wait("no zero message", lambda: page.message() == e2e.ZERO, e2e.DEADLINE_S)
        page.open(reload=True)
        check(page.message().startswith("Time: ") and page.message().endswith(e2e.RESET),
              f"reloaded during the zero pause, the page comes back reset ({page.message()!r})")
        check(e2e.share_changed(start, page.shot(), e2e.controls["dollaro7"], density) < 0.05,
              "reloaded during the zero pause, the note over 7 is gone")
    finally:
        page.close()


def wake_lock_checks(e2e, url):
    """The screen is kept on from the first tap, let go when the page is hidden, and asked for
    again on the first tap after it is back."""
    page = e2e.Page(url, phone=True, before=APP_PROBE, start=False)
    driver = page.driver
    try:
        origin = url.rstrip("/")
        driver.execute_cdp_cmd("Browser.grantPermissions",
                               {"origin": origin, "permissions": ["wakeLockScreen"]})
        page.open()
        check = e2e.check
        locks = lambda: page.js("return window.__app.wakeLocks")  # noqa: E731
        check(locks() == [], "no wake lock before the first tap")
        page.tap("button5")
        page.wait("no wake lock asked for on the first tap", lambda: locks() and
                  locks()[0]["granted"] is not None, e2e.DEADLINE_S)
        check([lock["type"] for lock in locks()] == ["screen"] and locks()[0]["granted"],
              f"the first tap keeps the screen on ({locks()})")
        page.tap("button7")
        page.wait("no advice", lambda: page.message().endswith(e2e.BET_LOW), e2e.DEADLINE_S)
        check(len(locks()) == 1, f"a held lock is not asked for again ({len(locks())} asked)")

        window = driver.execute_cdp_cmd("Browser.getWindowForTarget", {})["windowId"]
        driver.execute_cdp_cmd("Browser.setWindowBounds", {
            "windowId": window, "bounds": {"windowState": "minimized"}})
        page.wait("the page was never hidden",
                  lambda: page.js("return document.visibilityState") == "hidden", e2e.DEADLINE_S)
        page.wait("the lock was kept while hidden", lambda: locks()[0].get("released"),
                  e2e.DEADLINE_S)
        driver.execute_cdp_cmd("Browser.setWindowBounds", {
            "windowId": window, "bounds": {"windowState": "normal"}})
        page.wait("the page was never shown again",
                  lambda: page.js("return document.visibilityState") == "visible", e2e.DEADLINE_S)
        check(len(locks()) == 1, "nothing is asked for before the next tap")
        page.tap("Tastoreset")
        page.wait("no wake lock asked for after the page came back",
                  lambda: len(locks()) == 2 and locks()[1]["granted"] is not None, e2e.DEADLINE_S)
        check(locks()[1]["granted"] and locks()[1]["visibility"] == "visible",
              f"the first tap after the page came back keeps the screen on ({locks()[1]})")
    finally:
        page.close()

    # Without the API, or refused: the page plays on and says nothing.
    for how, script in [
            ("without the wake lock API", "delete Navigator.prototype.wakeLock;"),
            ("with the lock refused", "Object.defineProperty(navigator, 'wakeLock', { value: {"
             " request: () => Promise.reject(new DOMException('no', 'NotAllowedError')) } });")]:
        page = e2e.Page(url, phone=True, before=script)
        try:
            page.tap("Tastoreset")
            page.wait(f"{how}: no reset", lambda: page.message().endswith(e2e.RESET),
                      e2e.DEADLINE_S)
            e2e.check(page.js("return document.body.dataset.state") == "running",
                      f"{how}, the page plays on")
        finally:
            page.close()


def touch_checks(e2e, url):
    """No pull to refresh, no bounce, no zoom on a double tap; the window kept out of the
    screen's notch, corners and gesture bar, either way up."""
    page = e2e.Page(url, phone=True)
    try:
        styles = page.js("""
            return [document.documentElement, document.body].map((e) => {
              const s = getComputedStyle(e);
              return [s.overscrollBehaviorX, s.overscrollBehaviorY, s.touchAction];
            });""")
        e2e.check(styles == [["none", "none", "manipulation"]] * 2,
                  f"the page neither pulls, bounces nor zooms on a double tap ({styles})")
        width, height = PHONE_SCREEN["width"], PHONE_SCREEN["height"]
        for how, size, insets in [
                ("landscape, a notch on the left", (height, width), (0, 0, 21, 48)),
                ("portrait, a notch and a gesture bar", (width, height), (48, 0, 34, 0))]:
            top, right, bottom, left = insets
            page.driver.execute_cdp_cmd("Emulation.setSafeAreaInsetsOverride", {"insets": {
                "top": top, "right": right, "bottom": bottom, "left": left}})
            page.rotate(*size)
            page.wait(f"{how}: the screen never turned", lambda: page.js(
                "return innerWidth") == size[0], e2e.DEADLINE_S)
            page.frames()
            e2e.fits_the_screen(page, how, insets)
        page.page_shot("phone-safe-area")
    finally:
        page.close()


def offline_first_checks(e2e, site):
    """Once the site is cached, a visit starts it from the cache at once: on a host that is
    connected but answers nothing, as offline; the page asks the browser to keep its storage."""
    check = e2e.check
    with visitor(e2e, site, before=APP_PROBE) as (server, url, page):
        key = wait_for_cached_site(page, url)
        page.wait("persistent storage was never asked for",
                  lambda: page.js("return window.__app.persist") > 0, e2e.DEADLINE_S)
        page.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
        times = {}
        for how in ("silent", "offline"):
            if how == "silent":
                server.silent = True
                del server.asked[:]
            else:
                go_offline(page.driver, server)
            page.open()
            times[how] = page.js("return window.__app.running")
            check(site_key(page) == key, f"{how}, the cached build runs")
            if how == "silent":
                waited = [path for path in server.asked if path.split("?")[0] in PAGE_AND_PROGRAM]
                check(not waited, f"on a silent host nothing waits for it ({waited})")
        print(f"     a repeat visit with the CPU at a quarter runs after {times['silent']:.0f} ms "
              f"on a silent host, {times['offline']:.0f} ms offline", flush=True)


def redirect_checks(e2e, site):
    """A host that sends index.html to its folder: the page still starts offline."""
    with visitor(e2e, site, redirect_page=True) as (server, url, page):
        key = wait_for_cached_site(page, url)
        e2e.check(any(path.startswith("/index.html") for path in server.asked),
                  "the worker asked the redirecting host for the page")
        go_offline(page.driver, server)
        page.open()
        e2e.check(site_key(page) == key, "offline, the page a host redirected starts")
        page.page_shot("phone-offline")


def update_checks(e2e, site):
    """A new build is fetched whole in the background, only its changed files downloaded, and
    offered on a line; the old build runs until the player taps it, and the game survives."""
    with tempfile.TemporaryDirectory() as folder:
        served = os.path.join(folder, "site")
        shutil.copytree(site, served)
        check = e2e.check
        with visitor(e2e, served) as (server, url, page):
            first = wait_for_cached_site(page, url)
            message = advice_given(e2e, page)
            another_build(served, "build 2", "index.html")
            del server.sent[:]
            page.open(reload=True)
            check(site_key(page) == first, "after a deploy the cached build runs at once")
            check(page.message() == message, "and the game goes on")
            page.wait("the new build was never offered", lambda: update_offered(page), 60)
            sent = sorted(server.sent)
            fetched = {path.split("?")[0] for path, _ in sent}
            check("/index.html" in fetched and not fetched & (PAGE_AND_PROGRAM - {"/index.html"}),
                  f"an update of the page downloads the page, not the program ({fetched})")
            print(f"     the update downloaded {sum(size for _, size in sent)} bytes: {sent}",
                  flush=True)
            check(page.message() == message, "the offer reloads nothing")

            tap_element(page, "update")
            page.wait("the new build never ran", lambda: page.js(
                "return document.body.dataset.state") == "running" and site_key(page) != first,
                30)
            page.open(navigate=False)
            second = site_key(page)
            check(page.message() == message, f"the game survives the update ({page.message()!r})")
            check(not update_offered(page), "the new build offers nothing")
            check(wait_for_cached_site(page, url) == second, "the new build's cache alone stays")


def half_deployed_checks(e2e, site):
    """A host half way through a deploy: a page never runs files of two builds. With a build
    cached, the page runs it and the half-made build is not taken; a first visit says so."""
    check = e2e.check
    with tempfile.TemporaryDirectory() as folder:
        old = os.path.join(folder, "old")
        new = os.path.join(folder, "new")
        shutil.copytree(site, old)
        shutil.copytree(site, new)
        another_build(new, "build 2", "kelvaror.js")
        another_build(new, "build 2", "kelvaror.wasm")
        mixes = {
            "the new page and worker beside the old script": ("new", "kelvaror.js"),
            "the new page and worker beside the old WebAssembly": ("new", "kelvaror.wasm"),
            "the old page and worker beside the new script": ("old", "kelvaror.js"),
        }
        for how, (page_from, program_file) in mixes.items():
            other = old if page_from == "new" else new
            mixed = os.path.join(folder, "mixed")
            shutil.rmtree(mixed, ignore_errors=True)
            shutil.copytree(new if page_from == "new" else old, mixed)
            for suffix in ("", ".br", ".gz"):
                target = os.path.join(mixed, program_file + suffix)
                source = os.path.join(other, program_file + suffix)
                if os.path.exists(target):
                    os.remove(target)
                if os.path.exists(source):
                    shutil.copy2(source, target)
            with visitor(e2e, mixed, start=False) as (_, url, page):
                page.driver.get(url)
                page.wait(f"{how}: the page neither ran nor failed", lambda: page.js(
                    "return document.body.dataset.state") != "loading", 60)
                said = page.js("return [document.body.dataset.state, "
                               "document.getElementById('failure').textContent]")
                check(said == ["failed", OTHER_BUILD], f"{how}, a first visit says {said}")
                check(cached_sites(page) == [], f"{how}, nothing is cached")

        # With the old build cached, the new page and worker go up beside the old program.
        served = os.path.join(folder, "served")
        shutil.copytree(old, served)
        with visitor(e2e, served) as (server, url, page):
            first = wait_for_cached_site(page, url)
            for name in ("index.html", "index.html.br", "index.html.gz", "sw.js"):
                if os.path.exists(os.path.join(new, name)):
                    shutil.copy2(os.path.join(new, name), os.path.join(served, name))
            drop_stale_copies(served)
            del server.asked[:]
            page.open(reload=True)
            check(site_key(page) == first, "on a half-deployed host the cached build runs")
            page.wait("the new worker never tried the host", lambda: any(
                "kelvaror.js?site=" in path and first not in path for path in server.asked), 60)
            page.wait("the new worker never gave up", lambda: worker_settled(page), 60)
            check(not update_offered(page), "a half-deployed build is not offered")
            check(cached_sites(page) == [cache_name(url, first)],
                  f"a half-deployed build is not cached ({cached_sites(page)})")


def run(e2e, site, url):
    reload_checks(e2e, url)
    wake_lock_checks(e2e, url)
    touch_checks(e2e, url)
    offline_first_checks(e2e, site)
    redirect_checks(e2e, site)
    update_checks(e2e, site)
    half_deployed_checks(e2e, site)
