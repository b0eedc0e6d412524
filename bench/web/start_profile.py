#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What each step of kelvaror's start costs on the page's main thread, by function name.

    start_profile.py SITE [ROUNDS]

SITE is the web site built with its functions named, from a tree of its own (with the web
Qt and emscripten's environment of scripts/lib/web_env.sh):

    cmake --preset web-bench -B build/web-profile -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
    cmake --build build/web-profile --target kelvaror -j2
    cmake --install build/web-profile --prefix SITE --component web
    scripts/web/precompress.sh SITE

Without the names the program's steps cannot be told apart, and the script says so. Each round
opens the page in a fresh headless Chromium with its cache off and its CPU at a quarter (as
Lighthouse's phone), samples the main thread every 100 us from before the page's first script
until the page says the program runs (the body's data-state "running"), and takes the main
thread's long tasks (over 50 ms) from a PerformanceObserver put in before the page's scripts.
Prints, as Markdown, the median over the rounds of each start step's inclusive time, the top
functions by self time (C++ names through c++filt), and the long tasks with the steps in each.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "lib"))
from web_browser import PHONE_CPU_SLOWDOWN, RUNNING_PROBE, chromium, serve  # noqa: E402

SAMPLING_US = 100
LONG_TASK_MS = 50

# Before the page's own scripts: its long tasks as they come; when WebAssembly.instantiate was
# called and when it resolved; a promise of the page's start; and a mark, a named function that
# runs a few ms at a known page time, to put the profile's clock on the page's.
PROBE = RUNNING_PROBE + """
window.__longTasks = [];
new PerformanceObserver((list) => {
  for (const e of list.getEntries()) window.__longTasks.push([e.startTime, e.duration]);
}).observe({ type: 'longtask', buffered: true });
window.__instantiate = [];
const instantiate = WebAssembly.instantiate;
WebAssembly.instantiate = function kelvarorTimedInstantiate(...args) {
  const called = performance.now();
  const instantiated = instantiate.apply(this, args);
  instantiated.then(() => window.__instantiate.push([called, performance.now()]), () => {});
  return instantiated;
};
window.__started = new Promise((started) => {
  new MutationObserver(() => {
    const state = document.body && document.body.dataset.state;
    if (state === 'running' || state === 'failed')
      started(state);
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
});
window.__mark = (function kelvarorProfileMark() {
  const t = performance.now();
  while (performance.now() - t < 3) {}
  return t;
})();
"""
MARK = "kelvarorProfileMark"

# Asked once the page has loaded; a promise of the page's start rather than a poll, whose
# scripts would run on the very thread being measured.
STARTED = "window.__started"
RESULTS = """
const wasm = performance.getEntriesByType('resource')
  .find(e => new URL(e.name).pathname.endsWith('.wasm'));
return [window.__running, window.__mark, window.__longTasks, window.__instantiate[0],
        wasm ? wasm.responseEnd : null];
"""


def step(*parts, exact=()):
    """A matcher for a start step: a function whose name holds one of `parts` or is one of
    `exact`."""
    return lambda name: name in exact or any(p in name for p in parts)


# The start's steps, in the order the page and the program take them; each one's time is
# inclusive (a sample counts for a step if any frame of its stack is the step's). A matcher of
# None is a window of the browser's own work (no script on the stack), split below by time.
NATIVE = "(program)"
STEPS = (
    ("browser's own work until the .wasm has arrived (streaming compile, parsing, style)", None),
    ("browser's own work from then to WebAssembly.instantiate (compile's end, hashing)", None),
    ("browser's own work from instantiate on (WebGL, layout, paint)", None),
    ("garbage collector", step(exact=("(garbage collector)",))),
    ("page: download read and counted (readCounted)", step(exact=("readCounted",))),
    ("page: the .wasm's SHA-256 check (sha256)", step(exact=("sha256",))),
    ("page: WebGL check (webGLWorks)", step(exact=("webGLWorks",))),
    ("WebAssembly.instantiate, the call", step(exact=("instantiate", "kelvarorTimedInstantiate"))),
    ("emscripten runtime (initRuntime, static constructors)",
     step("__wasm_call_ctors", exact=("initRuntime",))),
    ("main", step(exact=("main", "__main_argc_argv", "__original_main"))),
    ("QApplication's constructor (inlined: its platform integration and event dispatcher)",
     step("QApplication::QApplication(", "QApplicationPrivate::init(",
          "QGuiApplicationPrivate::createPlatformIntegration(",
          "QGuiApplicationPrivate::createEventDispatcher(")),
    ("font database (QFontDatabase*, QWasmFontDatabase, QFreeTypeFontDatabase)",
     step("FontDatabase")),
    ("Tkelvaror::Tkelvaror", step("Tkelvaror::Tkelvaror(")),
    ("Ui_Tkelvaror::setupUi", step("Ui_Tkelvaror::setupUi(")),
    ("artwork loading (loadArtwork)", step("loadArtwork(")),
    ("JPEG decoding (QJpegHandler::read)", step("QJpegHandler::read(")),
    ("text layout and shaping (QTextEngine::shape)", step("QTextEngine::shape(")),
    ("the page's hooks before show (main's lambda)", step("main::$_0")),
    ("QWidget::create / winId", step("QWidget::create(", "QWidget::winId(")),
    ("QWidget::show", step("QWidget::show(", "QWidget::showFullScreen(")),
    ("first frame: QWasmCompositor's frame callback", step("QWasmCompositor::requestUpdate()")),
    ("of it, WebGL context (QWasmOpenGLContext::makeCurrent)",
     step("QWasmOpenGLContext::makeCurrent(")),
    ("of it, the widgets painted (QWidgetRepaintManager)", step("QWidgetRepaintManager::")),
    ("of it, shaders built (QOpenGLTextureBlitterPrivate::buildProgram)",
     step("QOpenGLTextureBlitterPrivate::buildProgram(")),
    ("of it, textures uploaded (glTexSubImage2D)", step("glTexSubImage2D")),
    ("event loop (QWasmEventDispatcher, QEventDispatcherWasm)",
     step("QWasmEventDispatcher::", "QEventDispatcherWasm::")),
)


def demangle(names):
    """Each wasm name as C++ reads it (V8 puts a $ before a name from the name section)."""
    raw = [n[1:] if n.startswith("$") else n for n in names]
    out = subprocess.run(["c++filt"], input="\n".join(raw), capture_output=True, text=True,
                         check=True).stdout.split("\n")
    return dict(zip(names, out))


def analyse(profile, mark_page_ms):
    """From a CDP profile: every sample's time (page ms) and duration (ms), and its stack as a
    set of (name, url) frames."""
    nodes = {n["id"]: n for n in profile["nodes"]}
    parent = {}
    for n in profile["nodes"]:
        for c in n.get("children", ()):
            parent[c] = n["id"]
    names = demangle(sorted({n["callFrame"]["functionName"] for n in profile["nodes"]}))
    stacks = {}

    def stack(node_id):
        if node_id not in stacks:
            frames, i = [], node_id
            while i is not None:
                f = nodes[i]["callFrame"]
                frames.append((names.get(f["functionName"], f["functionName"]), f["url"]))
                i = parent.get(i)
            stacks[node_id] = frames  # leaf first
        return stacks[node_id]

    times, t = [], profile["startTime"]
    for d in profile["timeDeltas"]:
        t += d
        times.append(t)
    samples = []
    for i, node_id in enumerate(profile["samples"]):
        end = times[i + 1] if i + 1 < len(times) else profile["endTime"]
        samples.append([times[i], (end - times[i]) / 1000, stack(node_id)])
    marks = [s[0] for s in samples if any(name == MARK for name, _ in s[2])]
    if not marks:
        raise RuntimeError("the profile does not hold the page's first script: it started late")
    offset = marks[0] / 1000 - mark_page_ms
    for s in samples:
        s[0] = s[0] / 1000 - offset
    if not any(name == "main" or "Tkelvaror" in name for s in samples for name, _ in s[2]):
        raise RuntimeError("no named program function in the profile: build with "
                           "-DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs")
    return samples


def step_times(run, start=None, end=None):
    """Each step's inclusive ms in a run's samples in [start, end) (page ms)."""
    called = run["instantiate"][0]
    totals = dict.fromkeys((label for label, _ in STEPS), 0.0)
    for t, ms, frames in run["samples"]:
        if (start is not None and t < start) or (end is not None and t >= end):
            continue
        for i, (label, match) in enumerate(STEPS):
            if match is None:
                window = 0 if t < run["wasm end"] else 1 if t < called else 2
                hit = frames[0][0] == NATIVE and window == i
            else:
                hit = any(match(name) for name, _ in frames)
            if hit:
                totals[label] += ms
    return totals


def self_times(samples):
    totals = {}
    for _, ms, frames in samples:
        name, url = frames[0]
        if not name:
            name = f"(anonymous) in {url.split('?')[0].rsplit('/', 1)[-1] or 'a browser script'}"
        totals[name] = totals.get(name, 0.0) + ms
    totals.pop("(idle)", None)
    return totals


def profile_start(url):
    """One first visit to the page, profiled: its samples, when it ran, its long tasks, when its
    .wasm had arrived and when it was instantiated (page ms)."""
    with tempfile.TemporaryDirectory() as profile:
        driver = chromium(profile)
        try:
            # A page of the same site first, so the page comes in the same renderer and the
            # profiler started here sees it from its first script.
            driver.get(url + "profile-start-blank")
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": PHONE_CPU_SLOWDOWN})
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
            driver.execute_cdp_cmd("Profiler.enable", {})
            driver.execute_cdp_cmd("Profiler.setSamplingInterval", {"interval": SAMPLING_US})
            driver.execute_cdp_cmd("Profiler.start", {})
            driver.get(url + "index.html")
            state = driver.execute_cdp_cmd("Runtime.evaluate", {
                "expression": STARTED, "awaitPromise": True, "returnByValue": True,
                "timeout": 180000})["result"]["value"]
            cpu = driver.execute_cdp_cmd("Profiler.stop", {})["profile"]
            if state != "running":
                raise RuntimeError("the page failed to start")
            # Tasks the page's observer had not yet been told of; those begun before it ran.
            time.sleep(0.2)
            running, mark, long_tasks, instantiate, wasm_end = driver.execute_script(RESULTS)
            return {"samples": [s for s in analyse(cpu, mark) if s[0] <= running],
                    "running": running,
                    "long tasks": [task for task in long_tasks if task[0] < running],
                    "instantiate": instantiate or (0, 0), "wasm end": wasm_end or 0}
        finally:
            driver.quit()


def main():
    site = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    server, url = serve(site)
    runs = []
    try:
        for r in range(rounds):
            runs.append(profile_start(url))
            print(f"round {r + 1}: running at {runs[-1]['running']:.0f} ms, "
                  f"{len(runs[-1]['long tasks'])} long tasks", file=sys.stderr)
    finally:
        server.shutdown()

    def cell(values):
        return f"{statistics.median(values):.0f} ({min(values):.0f}–{max(values):.0f})"

    print(f"CPU at 1/{PHONE_CPU_SLOWDOWN}, sampled every {SAMPLING_US} us, {rounds} rounds; "
          "ms, median (range)\n")
    print("| step (inclusive) | ms |")
    print("|---|---|")
    print(f"| navigation to running | {cell([r['running'] for r in runs])} |")
    print(f"| .wasm arrived | {cell([r['wasm end'] for r in runs])} |")
    print(f"| WebAssembly.instantiate called | {cell([r['instantiate'][0] for r in runs])} |")
    print(f"| WebAssembly.instantiate resolved | {cell([r['instantiate'][1] for r in runs])} |")
    busy = [sum(ms for _, ms, f in r["samples"] if f[0][0] != "(idle)") for r in runs]
    print(f"| main thread busy, all | {cell(busy)} |")
    long_ms = [sum(d for _, d in r["long tasks"]) for r in runs]
    print(f"| in long tasks (> {LONG_TASK_MS} ms), all | {cell(long_ms)} |")
    per_run = [step_times(r) for r in runs]
    for label, _ in STEPS:
        print(f"| {label} | {cell([p[label] for p in per_run])} |")

    print("\n| function (self) | ms |")
    print("|---|---|")
    selves = [self_times(r["samples"]) for r in runs]
    names = set().union(*selves)
    ranked = sorted(names, key=lambda n: -statistics.median(s.get(n, 0.0) for s in selves))
    for name in ranked[:20]:
        shown = name if len(name) <= 90 else name[:87] + "..."
        print(f"| `{shown}` | {cell([s.get(name, 0.0) for s in selves])} |")

    print(f"\nLong tasks (> {LONG_TASK_MS} ms) of each round, start and duration in ms, with the "
          "steps that fill at least a tenth of each:\n")
    for r, run in enumerate(runs):
        print(f"- round {r + 1} (running at {run['running']:.0f} ms):")
        for start, duration in run["long tasks"]:
            inside = step_times(run, start, start + duration)
            named = "; ".join(f"{label.split(' (')[0]} {ms:.0f}" for label, ms in inside.items()
                              if ms >= duration / 10)
            print(f"  - at {start:.0f}: {duration:.0f} ms: {named or 'no step named'}")


if __name__ == "__main__":
    main()
