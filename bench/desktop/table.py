# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The desktop benchmark's targets and its Markdown table: each figure against its floor, and
whether it met its target."""

import os
import subprocess
from pathlib import Path

MAX_STARTUP_RATIO = 1.05  # start-up over the text floor's
MAX_RSS_EXTRA_MIB = 0.75  # peak RSS over the text floor's
MAX_INSTRUCTIONS_RATIO = 1.15  # instructions to the first frame over the text floor's
MAX_IDLE_CPU_PERCENT = 0.01  # nothing shown
MAX_IDLE_WAKEUPS = 1  # a second, nothing shown
MAX_ANIMATING_CPU_RATIO = 1.0  # over the animating floor's, over the same seconds


def allowed_wakeups(per_second, window):
    """Wake-ups a second allowed at `per_second`, counted over `window` seconds: a count over a
    window is exact only to one wake-up (a window can hold one tick more than its length over
    the period), so one more a window."""
    return per_second + 1 / window


def met(condition):
    return "yes" if condition else "missed"


def machine():
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"],
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                        check=False).stdout or "unknown"
    cpu = next((line.split(":", 1)[1].strip()
                for line in Path("/proc/cpuinfo").read_text().splitlines()
                if line.startswith("model name")), "unknown CPU")
    return (f"Machine: {cpu}, nproc {len(os.sched_getaffinity(0))}, Linux {os.uname().release},"
            f" Qt {qt}")


def table(args, start, running, calls, frames_per_second):
    """`frames_per_second`: the notes' frames a second, at most one main-thread wake-up each."""
    rows = [
        machine(),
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
            per_second = f"{MAX_IDLE_WAKEUPS}"
            wakeups = allowed_wakeups(MAX_IDLE_WAKEUPS, args.window)
        else:
            what = "two notes animating + pointer"
            f = running["floor_busy"]
            floor_cells = [f[0].text(3), f[1].text(3), f[2].text(2), f[3].text(2)]
            cpu_vs = f"×{running['cpu_ratio'].text(3)} of the animating floor"
            cpu_target = f"≤ ×{MAX_ANIMATING_CPU_RATIO}"
            cpu_ok = met(running["cpu_ratio"].median <= MAX_ANIMATING_CPU_RATIO)
            per_second = f"{frames_per_second:.2f}"
            wakeups = allowed_wakeups(frames_per_second, args.window)
        row(f"{what}: CPU, % of one core (schedstat)", "—", "—", floor_cells[0],
            cpu_pct.text(3), cpu_vs, cpu_target, cpu_ok)
        if state == "busy":
            row(f"{what}: CPU per main-thread wake-up (µs, schedstat)", "—", "—",
                running["floor_wake_us"].text(1), running["kelvaror_wake_us"].text(1),
                f"×{running['wake_ratio'].text(3)} of the animating floor", "—", "—")
        row(f"{what}: CPU, % of one core (utime+stime ticks)", "—", "—", floor_cells[1],
            ticks.text(3), "—", "—", "—")
        row(f"{what}: main-thread wake-ups / s", "—", "—", floor_cells[2], main.text(2), "—",
            f"≤ {per_second} + 1/{args.window} s", met(main.median <= wakeups))
        row(f"{what}: all threads' wake-ups / s", "—", "—", floor_cells[3], every.text(2),
            "—", "—", "—")
    return "\n".join(rows) + "\n"
