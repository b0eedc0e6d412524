# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The shipped program left running: CPU and wake-ups (voluntary context switches) with nothing
shown, then with two notes animating and a pointer beside the animating floor."""

import os
import subprocess
import time
from pathlib import Path

from desktop.figures import Figure, ratio
from desktop.session import click, stop, wait_for_window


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


def watch(tools, facts, processes, rounds, seconds):
    """Each round: kelvaror alone with nothing shown; then, 5 and 7 clicked, kelvaror and the
    animating floor side by side, windows apart, over the same window of time: measured at
    once, both meet the same load on a shared machine."""
    # Both animating programs run on the same core: the one the other programs on the machine
    # are least likely to share with them is not known, but whatever shares it, shares it with
    # both. The last this script may run on.
    core = str(max(os.sched_getaffinity(0)))
    idle, busy, floor_busy = [], [], []
    for i in range(1, rounds + 1):
        kelvaror = processes.start(["taskset", "-c", core, tools.shipped])
        kelvaror_window = wait_for_window("kelvaror")
        time.sleep(2)
        idle += observe(seconds, [kelvaror.pid])
        click(tools.shipped, kelvaror_window, "button5")
        time.sleep(0.3)
        click(tools.shipped, kelvaror_window, "button7")
        floor = processes.start(["taskset", "-c", core, tools.floor, "--notes"])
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
