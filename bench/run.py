#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up, memory and animation cost of kelvaror against floors.

The floors are the least Qt Widgets programs that show what kelvaror shows (bench/floor): the
table picture alone (the floor), with the instructions text drawn as the message area draws it
(the text floor), and with two plain notes animating at the notes' period (the animating floor).

  bench/run.py [--quick] [--runs N] [--idle-runs N] [--window S] [--callgrind-runs N]
               [--build-dir DIR] [--out FILE]

Without --build-dir it configures and builds the bench preset's Release tree in build/bench.
It starts its own Xvfb with openbox, the same for every program, and, once each program's file
is dropped from the page cache so that all of them are mapped as read from the disk, measures:
  - start-up: spawn to exit of the first-frame builds (floor, text floor, kelvaror), which end
    right after their first frame reaches the screen; the three run in turn, and which goes
    first rotates round by round; kelvaror is compared with the text floor of its round. A
    round takes a quarter of a second, but one round's ratio wanders from x0.75 to x1.4 on a
    shared machine: the median of 11 rounds moved between x1.010 and x1.067 from run to run,
    that of 101 between x1.029 and x1.047;
  - peak RSS of those same runs (wait4's ru_maxrss);
  - the shipped program left running: CPU and wake-ups (voluntary context switches) over a
    window of S seconds with nothing shown, then again with two overlays animating and a
    pointer (5 then 7 clicked), side by side with the animating floor: both on one core,
    measured over the same seconds;
  - instructions from start to exit under callgrind, the three first-frame programs, ended at
    their first frame and again one second after it;
  - instructions per animation frame under callgrind: the shipped program with 5 and 7 clicked
    and the animating floor, each counted over the same window of S seconds (a frame is one
    repaint of the window flushed to the X server).
--quick (3 runs, 2 s windows, no callgrind) only keeps the script working; its figures mean
nothing. Prints a Markdown table; --out writes it to FILE too.
"""

import argparse
import json
import math
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# The targets the figures are held to.
MAX_STARTUP_RATIO = 1.05  # start-up over the text floor's
MAX_RSS_EXTRA_MIB = 0.75  # peak RSS over the text floor's
MAX_INSTRUCTIONS_RATIO = 1.15  # instructions to the first frame over the text floor's
MAX_IDLE_CPU_PERCENT = 0.01  # nothing shown
MAX_IDLE_WAKEUPS = 1  # a second, nothing shown
MAX_ANIMATING_CPU_RATIO = 1.0  # over the animating floor's, over the same seconds


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def window_facts(build_dir):
    """What the build wrote from the window description (window_facts.json): the window's
    frame and client area, the notes' frames and period, the message area's face and box."""
    path = build_dir / "ui/artwork/controls/window_facts.json"
    if not path.is_file():
        fail(f"no window facts at {path}: build kelvaror_controls")
    return json.loads(path.read_text())


class XSession:
    """A private Xvfb with openbox, so frame placement is real; every process started through
    it ends with it."""

    def __init__(self):
        self.logs = Path(tempfile.mkdtemp())
        self.processes = []

    def start(self, command, **options):
        process = subprocess.Popen(command, **options)
        self.processes.append(process)
        return process

    def __enter__(self):
        try:
            self._start_server()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _fail(self, message):
        for log in sorted(self.logs.glob("*.log")):
            if log.stat().st_size:
                message += f"\n--- {log.name}\n{log.read_text(errors='replace')}"
        fail(message)

    def _start_server(self):
        read_end, write_end = os.pipe()
        with open(self.logs / "xvfb.log", "w") as log:
            self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                        "-nolisten", "tcp"], pass_fds=[write_end], stdout=log, stderr=log)
        os.close(write_end)
        # The server writes its display number and a line end once it accepts connections (in
        # two writes: the pipe stays open until both are read).
        written = b""
        deadline = time.monotonic() + 60
        while not written.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                break
            written += chunk
        os.close(read_end)
        display = written.decode().strip() if written.endswith(b"\n") else ""
        if not display:
            self._fail("Xvfb did not start")
        os.environ["DISPLAY"] = f":{display}"
        with open(self.logs / "openbox.log", "w") as log:
            openbox = self.start(["openbox", "--sm-disable"], stdout=log, stderr=log)
        # openbox frames windows only from its event loop, and a map request that comes before
        # it gets there can wait unseen until some other event wakes it up: map a window of our
        # own first and keep waking openbox (a property change on the root window) until it
        # frames that one.
        probe = self.start(["xev", "-name", "x-session-probe"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        start = time.monotonic()
        while True:
            probe_id = first_window("^x-session-probe$", visible=False)
            if probe_id and is_framed(probe_id):
                break
            if time.monotonic() - start > 60:
                self._fail("openbox frames no window")
            if openbox.poll() is not None:
                self._fail("openbox ended")
            quiet(["xprop", "-root", "-f", "_X_SESSION_PROBE", "32c", "-set",
                   "_X_SESSION_PROBE", str(int(time.monotonic()))])
            time.sleep(0.1)
        stop(probe)
        # Without a session bus Qt forks a helper at start; there is none to talk to here.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        os.environ.setdefault("XDG_RUNTIME_DIR", str(self.logs))

    def __exit__(self, *_):
        running = [p for p in self.processes if p.poll() is None]
        for process in running:
            process.terminate()
        # Five seconds to go on their own, then no more choice.
        deadline = time.monotonic() + 5
        for process in running:
            try:
                process.wait(max(0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.logs, ignore_errors=True)


def quiet(command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, check=False).stdout


def stop(process):
    process.terminate()
    process.wait()


def first_window(pattern, visible=True):
    found = quiet(["xdotool", "search", *(["--onlyvisible"] if visible else []), "--name",
                   pattern]).split()
    return found[0] if found else None


def is_framed(window):
    return "= " in quiet(["xprop", "-id", window, "_NET_FRAME_EXTENTS"])


def wait_for_window(title, limit=60):
    """The id of the top-level window titled exactly `title`, once shown and framed."""
    start = time.monotonic()
    while time.monotonic() - start < limit:
        window = first_window(f"^{title}$")
        if window and is_framed(window):
            return window
        time.sleep(0.05)
    fail(f"no window named {title} appeared")


class Controls:
    """Where each control lies, as the build wrote it from the window description (the control
    map, or the file KELVAROR_CONTROLS names)."""

    def __init__(self, program):
        path = Path(os.environ.get("KELVAROR_CONTROLS")
                    or program.parent.parent / "ui/artwork/controls/controls.txt")
        if not path.is_file():
            fail(f"no control map at {path}: build kelvaror_controls")
        self.rects = {}
        for line in path.read_text().splitlines():
            name, *rect = line.split()
            self.rects[name] = [int(v) for v in rect]

    def click(self, window, name):
        x, y, width, height = self.rects[name]
        subprocess.run(["xdotool", "mousemove", "--window", window, str(x + width // 2),
                        str(y + height // 2), "click", "1"], check=True)


class Figure:
    """Median, min and max of one figure's rounds."""

    def __init__(self, values):
        values = sorted(v for v in values if not math.isnan(v))
        if values:
            self.median, self.low, self.high = statistics.median(values), values[0], values[-1]
        else:
            self.median = self.low = self.high = math.nan

    def text(self, decimals):
        return f"{self.median:.{decimals}f} ({self.low:.{decimals}f}–{self.high:.{decimals}f})"


def ratio(a, b):
    return a / b if b > 0 else math.nan


# --- start-up and peak RSS ------------------------------------------------------------------
def spawn(spawn_stats, command):
    """(wall µs, peak RSS kB) of one run of `command` under spawn_stats."""
    result = subprocess.run([spawn_stats, *command], stdout=subprocess.PIPE, text=True,
                            check=False)
    fields = dict(re.findall(r"\b(\w+)=(-?\d+)", result.stdout))
    if result.returncode != 0 or "wall_us" not in fields:
        fail(f"{command[0]} failed: {result.stdout}")
    return int(fields["wall_us"]), int(fields["maxrss_kb"])


def drop_from_page_cache(path):
    """Freshly written (by the linker, by dpkg), a file sits in the page cache in large blocks,
    and the kernel maps the whole block around each page a program reads: a program that
    reads a few pages among 1.6 MB of pictures then counts hundreds of kB more than after a
    reboot, and by how much changes from one build to the next. Dropped and read again, every
    program maps what it reads, the same way every run. (sync first: dirty pages stay.)"""
    os.sync()
    with open(path, "rb") as f:
        os.posix_fadvise(f.fileno(), 0, 0, os.POSIX_FADV_DONTNEED)


def measure_startup(tools, runs):
    starters = {
        "floor": [tools.floor],
        "text": [tools.floor, "--text"],
        "kelvaror": [tools.firstframe],
    }
    for program in (tools.shipped, tools.floor, tools.firstframe):
        drop_from_page_cache(program)
    # One round first, not counted: it fills the page cache and the font cache for all three.
    for command in starters.values():
        spawn(tools.spawn_stats, command)
    names = list(starters)
    rounds = []
    for i in range(1, runs + 1):
        measured = {}
        for k in range(3):
            name = names[(i + k) % 3]
            measured[name] = spawn(tools.spawn_stats, starters[name])
        rounds.append(measured)
    wall = {n: Figure(r[n][0] / 1000 for r in rounds) for n in names}
    rss = {n: Figure(r[n][1] / 1024 for r in rounds) for n in names}
    return {
        "wall": wall,
        "rss": rss,
        "wall_ratio": Figure(r["kelvaror"][0] / r["text"][0] for r in rounds),
        "rss_extra": Figure((r["kelvaror"][1] - r["text"][1]) / 1024 for r in rounds),
    }


# --- the shipped program left running --------------------------------------------------------
def counters(pid):
    """(CPU ns of all threads by schedstat, utime+stime ticks, the main thread's voluntary
    context switches, all threads')."""

    def voluntary(status):
        for line in status.read_text().splitlines():
            if line.startswith("voluntary_ctxt_switches"):
                return int(line.split()[1])
        return 0

    ns = all_voluntary = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        # Qt's pooled threads end after a while idle: one may go between listing and reading.
        try:
            task_ns = int((task / "schedstat").read_text().split()[0])
            task_voluntary = voluntary(task / "status")
        except (OSError, ValueError, IndexError):
            continue
        ns += task_ns
        all_voluntary += task_voluntary
    stat = Path(f"/proc/{pid}/stat").read_text()
    fields = stat[stat.rindex(") ") + 2:].split()
    ticks = int(fields[11]) + int(fields[12])
    return ns, ticks, voluntary(Path(f"/proc/{pid}/task/{pid}/status")), all_voluntary


def observe(seconds, pids):
    """Over `seconds`, for each process: (CPU % of one core, the same by ticks, main-thread
    wake-ups a second, all threads' wake-ups a second), in the order given, in which the
    processes' counters are read at both ends of the window."""
    t0 = time.monotonic_ns()
    before = [counters(pid) for pid in pids]
    time.sleep(seconds)
    after = [counters(pid) for pid in pids]
    ns = time.monotonic_ns() - t0
    hz = os.sysconf("SC_CLK_TCK")
    s = ns / 1e9
    return [(100 * (b[0] - a[0]) / ns, 100 * (b[1] - a[1]) / hz / s, (b[2] - a[2]) / s,
             (b[3] - a[3]) / s) for a, b in zip(before, after)]


def watch(tools, controls, facts, session, rounds, seconds):
    """Each round: kelvaror alone with nothing shown; then, 5 and 7 clicked, kelvaror and the
    animating floor side by side, windows apart, over the same window of time. Measured one
    after the other, the two figures of a round met different loads on the shared machine and
    their ratio wandered from x0.67 to x1.5 within a run; measured at once, both meet the
    same."""
    # Both animating programs run on the same core: the one the other programs on the machine
    # are least likely to share with them is not known, but whatever shares it, shares it with
    # both. The last this script may run on.
    core = str(max(os.sched_getaffinity(0)))
    idle, busy, floor_busy = [], [], []
    for i in range(1, rounds + 1):
        kelvaror = session.start(["taskset", "-c", core, tools.shipped])
        kelvaror_window = wait_for_window("kelvaror")
        time.sleep(2)
        idle += observe(seconds, [kelvaror.pid])
        controls.click(kelvaror_window, "button5")
        time.sleep(0.3)
        controls.click(kelvaror_window, "button7")
        floor = session.start(["taskset", "-c", core, tools.floor, "--notes"])
        floor_window = wait_for_window("kelvaror-floor")
        # Below kelvaror's window: neither covers the other, so each repaints only its notes.
        below = facts["frame"]["y"] + facts["client"]["height"] + 50
        subprocess.run(["xdotool", "windowmove", floor_window, str(facts["frame"]["x"]),
                        str(below)], check=True)
        time.sleep(2)
        # Which is read first alternates, so that neither always gets the few microseconds
        # between the two readings.
        if i % 2 == 0:
            k, f = observe(seconds, [kelvaror.pid, floor.pid])
        else:
            f, k = observe(seconds, [floor.pid, kelvaror.pid])
        busy.append(k)
        floor_busy.append(f)
        stop(kelvaror)
        stop(floor)

    def columns(samples):
        return [Figure(s[c] for s in samples) for c in range(4)]

    pairs = list(zip(busy, floor_busy))
    return {
        "idle": columns(idle),
        "busy": columns(busy),
        "floor_busy": columns(floor_busy),
        "cpu_ratio": Figure(ratio(k[0], f[0]) for k, f in pairs),
        # The same per main-thread wake-up (one a frame), in µs: the two clocks need not tick
        # equally often. kelvaror's is precise; the floor's QTimer is coarse, as Qt makes
        # timers by default, which Qt keeps within 5 % of its interval.
        "kelvaror_wake_us": Figure(ratio(k[0] * 1e4, k[2]) for k, _ in pairs),
        "floor_wake_us": Figure(ratio(f[0] * 1e4, f[2]) for _, f in pairs),
        "wake_ratio": Figure(ratio(ratio(k[0], k[2]), ratio(f[0], f[2])) for k, f in pairs),
    }


# --- instructions under callgrind ------------------------------------------------------------
def instructions(command):
    """Instructions executed, start to exit."""
    result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                             *command], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True, check=False)
    collected = re.findall(r"Collected : (\d+)", result.stderr)
    if result.returncode != 0 or not collected:
        fail(result.stderr)
    return int(collected[-1])


def repaints(callgrind_out):
    """Calls of QWidgetRepaintManager::paintAndFlush (one a frame) in a callgrind output, whose
    function names may be compressed ("(12) name" defines 12, "(12)" refers to it)."""
    names = {}

    def name(text):
        m = re.match(r"\((\d+)\)(?: (.*))?$", text)
        if not m:
            return text
        if m.group(2):
            names[m.group(1)] = m.group(2)
        return names.get(m.group(1), "")

    calls = 0
    callee = ""
    for line in callgrind_out.read_text(errors="replace").splitlines():
        if line.startswith("fn="):
            name(line[3:])
        elif line.startswith("cfn="):
            callee = name(line[4:])
        elif line.startswith("calls=") and "QWidgetRepaintManager::paintAndFlush()" in callee:
            calls += int(line[6:].split()[0])
    return calls


def frame_instructions(session, work, title, command, prepare, seconds):
    """(instructions, frames) of a program under callgrind over `seconds` once it animates:
    `prepare` (given the window id) sets it going."""
    out = work / "frames.out"
    for old in work.glob("frames.out*"):
        old.unlink()
    with open(work / "callgrind.log", "w") as log:
        program = session.start(["valgrind", "--tool=callgrind",
                                 f"--callgrind-out-file={out}", *command], stderr=log)
    window = wait_for_window(title, 120)
    time.sleep(2)
    prepare(window)
    subprocess.run(["callgrind_control", "-z", str(program.pid)], stdout=subprocess.DEVNULL,
                   check=True)
    time.sleep(seconds)
    subprocess.run(["callgrind_control", "-d", str(program.pid)], stdout=subprocess.DEVNULL,
                   check=True)
    stop(program)
    # The dump asked for is the first numbered one; the program's own at exit is `out`.
    dump = Path(f"{out}.1")
    summary = re.search(r"^summary: (\d+)", dump.read_text(errors="replace"), re.MULTILINE)
    return int(summary.group(1)), repaints(dump)


def measure_instructions(tools, controls, session, work, rounds, seconds):
    # Then the same programs left one second after their first frame: work put off past the
    # first frame shows up there.
    later = ["--after-first-frame", "1000"]
    programs = {"floor": [tools.floor], "text": [tools.floor, "--text"],
                "kelvaror": [tools.firstframe]}
    counts = {(n, when): [] for n in programs for when in ("first", "later")}
    for _ in range(rounds):
        for when, extra in (("first", []), ("later", later)):
            for n, command in programs.items():
                counts[(n, when)].append(instructions(command + extra))

    def prepare_kelvaror(window):
        controls.click(window, "button5")
        time.sleep(1)
        controls.click(window, "button7")
        time.sleep(2)

    frames = []
    for _ in range(rounds):
        k = frame_instructions(session, work, "kelvaror", [tools.shipped], prepare_kelvaror,
                               seconds)
        f = frame_instructions(session, work, "kelvaror-floor", [tools.floor, "--notes"],
                               lambda _: time.sleep(2), seconds)
        frames.append((k, f))
    figures = {
        "kelvaror_frame": Figure(k[0] / k[1] / 1000 for k, _ in frames),
        "floor_frame": Figure(f[0] / f[1] / 1000 for _, f in frames),
        "frame_ratio": Figure((k[0] / k[1]) / (f[0] / f[1]) for k, f in frames),
    }
    for when in ("first", "later"):
        for n in programs:
            figures[(n, when)] = Figure(c / 1e6 for c in counts[(n, when)])
        figures[("ratio", when)] = Figure(
            k / t for k, t in zip(counts[("kelvaror", when)], counts[("text", when)]))
    return figures


# --- the table -------------------------------------------------------------------------------
def met(condition):
    return "yes" if condition else "missed"


def table(args, start, running, calls, wake_target):
    qt = quiet(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"]) or "unknown"
    cpu = next((line.split(":", 1)[1].strip()
                for line in Path("/proc/cpuinfo").read_text().splitlines()
                if line.startswith("model name")), "unknown CPU")
    rows = [
        f"Machine: {cpu}, nproc {len(os.sched_getaffinity(0))}, Linux {os.uname().release}, "
        f"Qt {qt}",
        f"Runs: {args.runs} start-up rounds, {args.idle_runs} running rounds of {args.window} s,"
        f" {args.callgrind_runs} callgrind rounds; median (min–max)",
        "",
        "| Figure | floor | text floor | animating floor | kelvaror | kelvaror vs its floor,"
        " round by round | target | met |",
        "|---|---|---|---|---|---|---|---|",
    ]

    def row(*cells):
        rows.append("| " + " | ".join(cells) + " |")

    wall, rss = start["wall"], start["rss"]
    row("start-up, spawn to exit (ms)", wall["floor"].text(1), wall["text"].text(1), "—",
        wall["kelvaror"].text(1), f"×{start['wall_ratio'].text(3)} of the text floor",
        f"≤ ×{MAX_STARTUP_RATIO}", met(start["wall_ratio"].median <= MAX_STARTUP_RATIO))
    row("peak RSS (MiB)", rss["floor"].text(2), rss["text"].text(2), "—",
        rss["kelvaror"].text(2), f"+{start['rss_extra'].text(2)} over the text floor",
        f"≤ +{MAX_RSS_EXTRA_MIB} MiB", met(start["rss_extra"].median <= MAX_RSS_EXTRA_MIB))
    if calls:
        for when, what in (("first", "start to exit after the first frame"),
                           ("later", "start to exit one second after the first frame")):
            r = calls[("ratio", when)]
            target, ok = ("—", "—")
            if when == "first":
                target = f"≤ ×{MAX_INSTRUCTIONS_RATIO}"
                ok = met(r.median <= MAX_INSTRUCTIONS_RATIO)
            row(f"instructions, {what} (M)", calls[("floor", when)].text(1),
                calls[("text", when)].text(1), "—", calls[("kelvaror", when)].text(1),
                f"×{r.text(3)} of the text floor", target, ok)
        row("two notes animating + pointer: instructions per frame (k)", "—", "—",
            calls["floor_frame"].text(1), calls["kelvaror_frame"].text(1),
            f"×{calls['frame_ratio'].text(3)} of the animating floor", "—", "—")
    for state in ("idle", "busy"):
        cpu_pct, ticks, main, every = running[state]
        if state == "idle":
            what = "nothing shown"
            floor_cells = ["—"] * 4
            cpu_vs, cpu_target = "—", f"≤ {MAX_IDLE_CPU_PERCENT} %"
            cpu_ok = met(cpu_pct.median <= MAX_IDLE_CPU_PERCENT)
            wakeups = MAX_IDLE_WAKEUPS
            wake_text = f"{MAX_IDLE_WAKEUPS}"
        else:
            what = "two notes animating + pointer"
            f = running["floor_busy"]
            floor_cells = [f[0].text(3), f[1].text(3), f[2].text(2), f[3].text(2)]
            cpu_vs = f"×{running['cpu_ratio'].text(3)} of the animating floor"
            cpu_target = f"≤ ×{MAX_ANIMATING_CPU_RATIO}"
            cpu_ok = met(running["cpu_ratio"].median <= MAX_ANIMATING_CPU_RATIO)
            wakeups = wake_target
            wake_text = f"{wake_target:.1f}"
        row(f"{what}: CPU, % of one core (schedstat)", "—", "—", floor_cells[0],
            cpu_pct.text(3), cpu_vs, cpu_target, cpu_ok)
        if state == "busy":
            row(f"{what}: CPU per main-thread wake-up (µs, schedstat)", "—", "—",
                running["floor_wake_us"].text(1), running["kelvaror_wake_us"].text(1),
                f"×{running['wake_ratio'].text(3)} of the animating floor", "—", "—")
        row(f"{what}: CPU, % of one core (utime+stime ticks)", "—", "—", floor_cells[1],
            ticks.text(3), "—", "—", "—")
        row(f"{what}: main-thread wake-ups / s", "—", "—", floor_cells[2], main.text(2), "—",
            f"≤ {wake_text}", met(main.median <= wakeups))
        row(f"{what}: all threads' wake-ups / s", "—", "—", floor_cells[3], every.text(2),
            "—", "—", "—")
    return "\n".join(rows) + "\n"


class Tools:
    def __init__(self, build_dir):
        self.shipped = build_dir / "app/kelvaror"
        self.floor = build_dir / "bench/floor/kelvaror-bench-floor"
        self.firstframe = build_dir / "bench/floor/kelvaror-bench-firstframe"
        self.spawn_stats = build_dir / "bench/floor/kelvaror-spawn-stats"
        for program in (self.shipped, self.floor, self.firstframe, self.spawn_stats):
            if not os.access(program, os.X_OK):
                print(f"missing {program}", file=sys.stderr)
                sys.exit(2)


def options():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quick", action="store_true",
                        help="3 rounds, 2 s windows, no callgrind: only checks that it works")
    parser.add_argument("--runs", type=int, help="start-up rounds (101)")
    parser.add_argument("--idle-runs", type=int, help="rounds of the running program (11)")
    parser.add_argument("--window", type=float, help="seconds each running round (10)")
    parser.add_argument("--callgrind-runs", type=int, help="callgrind rounds (3)")
    parser.add_argument("--build-dir", type=Path, help="a built tree (default: build/bench)")
    parser.add_argument("--out", type=Path, help="also write the table to this file")
    args = parser.parse_args()
    defaults = dict(runs=3, idle_runs=3, window=2, callgrind_runs=0) if args.quick else dict(
        runs=101, idle_runs=11, window=10, callgrind_runs=3)
    for name, value in defaults.items():
        if getattr(args, name) is None:
            setattr(args, name, value)
    if args.window == int(args.window):
        args.window = int(args.window)
    return args


def main():
    args = options()
    if args.build_dir is None:
        args.build_dir = ROOT / "build/bench"
        subprocess.run(["cmake", "--preset", "bench"], cwd=ROOT, stdout=subprocess.DEVNULL,
                       check=True)
        subprocess.run(["cmake", "--build", args.build_dir, "-j", str(os.cpu_count()),
                        "--target", "kelvaror", "kelvaror_controls", "kelvaror-bench-floor",
                        "kelvaror-bench-firstframe", "kelvaror-spawn-stats"],
                       stdout=subprocess.DEVNULL, check=True)
    tools = Tools(args.build_dir.resolve())
    controls = Controls(tools.shipped)
    facts = window_facts(args.build_dir.resolve())
    # Animating, the main thread wakes at most once a frame of the notes.
    wake_target = 1000 / facts["notes"]["periodMs"]
    work = Path(tempfile.mkdtemp())
    try:
        with XSession() as session:
            # Every program sees the same environment: no session bus, so Qt starts no helper
            # for it; and the pixels go over the X connection rather than through shared
            # memory, as kelvaror chooses for itself, so the floors pay the same transport.
            os.environ["QT_XCB_NO_MITSHM"] = "1"
            os.environ["LC_ALL"] = "C"
            start = measure_startup(tools, args.runs)
            running = watch(tools, controls, facts, session, args.idle_runs, args.window)
            if running["busy"][2].median < 5:
                print("warning: under 5 wake-ups a second after clicking 5 and 7: did the"
                      " clicks land?", file=sys.stderr)
            calls = None
            if args.callgrind_runs > 0:
                calls = measure_instructions(tools, controls, session, work,
                                             args.callgrind_runs, args.window)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    text = table(args, start, running, calls, wake_target)
    print(text, end="")
    if args.out:
        args.out.write_text(text)


if __name__ == "__main__":
    main()
