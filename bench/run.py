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
It runs itself again inside the end-to-end tests' X session (scripts/lib/x_session.sh: Xvfb
with openbox), the same for every program, and, once each program's file is dropped from the
page cache so that all of them are mapped as read from the disk, measures
(bench/desktop/*.py, one file for each):
  - start-up: spawn to exit of the first-frame builds (floor, text floor, kelvaror), which end
    right after their first frame reaches the screen; the three run in turn, and which goes
    first rotates round by round; kelvaror is compared with the text floor of its round, since
    one round's ratio wanders widely on a shared machine and only the median of many holds;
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
nothing. Prints a Markdown table; --out writes it to FILE too. Wake-ups a second are counted
over the window, exact only to one wake-up: each target allows one more a window.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from desktop.callgrind import measure_instructions
from desktop.cpu import watch
from desktop.session import ROOT, Processes, check_controls, exec_in_x_session, fail
from desktop.startup import measure_startup
from desktop.table import table


def window_facts(build_dir):
    """What the build wrote from the window description (window_facts.json): the window's
    frame and client area, the notes' frames and period, the message area's face and box."""
    path = build_dir / "ui/artwork/controls/window_facts.json"
    if not path.is_file():
        fail(f"no window facts at {path}: build kelvaror_controls")
    return json.loads(path.read_text())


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
    # Set when this script runs itself again inside the X session it started.
    parser.add_argument("--in-x-session", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    defaults = dict(runs=3, idle_runs=3, window=2, callgrind_runs=0) if args.quick else dict(
        runs=101, idle_runs=11, window=10, callgrind_runs=3)
    for name, value in defaults.items():
        if getattr(args, name) is None:
            setattr(args, name, value)
    if args.window == int(args.window):
        args.window = int(args.window)
    return args


def build(build_dir):
    subprocess.run(["cmake", "--preset", "bench"], cwd=ROOT, stdout=subprocess.DEVNULL,
                   check=True)
    subprocess.run(["cmake", "--build", build_dir, "-j", str(os.cpu_count()),
                    "--target", "kelvaror", "kelvaror_controls", "kelvaror-bench-floor",
                    "kelvaror-bench-firstframe", "kelvaror-spawn-stats"],
                   stdout=subprocess.DEVNULL, check=True)


def measure(args):
    """Every figure, in the X session; returns the table."""
    tools = Tools(args.build_dir.resolve())
    check_controls(tools.shipped)
    facts = window_facts(args.build_dir.resolve())
    # Animating, the main thread wakes at most once a frame of the notes.
    frames_per_second = 1000 / facts["notes"]["periodMs"]
    # Every program sees the same environment: no session bus (the X session's), so Qt starts
    # no helper for it; and the pixels go over the X connection rather than through shared
    # memory, as kelvaror chooses for itself, so the floors pay the same transport.
    os.environ["QT_XCB_NO_MITSHM"] = "1"
    os.environ["LC_ALL"] = "C"
    work = Path(tempfile.mkdtemp())
    try:
        with Processes() as processes:
            start = measure_startup(tools, args.runs)
            running = watch(tools, facts, processes, args.idle_runs, args.window)
            if running["busy"][2].median < 5:
                print("warning: under 5 wake-ups a second after clicking 5 and 7: did the"
                      " clicks land?", file=sys.stderr)
            calls = None
            if args.callgrind_runs > 0:
                calls = measure_instructions(tools, processes, work, args.callgrind_runs,
                                             args.window)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return table(args, start, running, calls, frames_per_second)


def main():
    args = options()
    if not args.in_x_session:
        if args.build_dir is None:
            args.build_dir = ROOT / "build/bench"
            build(args.build_dir)
        exec_in_x_session([sys.executable, Path(__file__).resolve(), *sys.argv[1:],
                           "--build-dir", args.build_dir, "--in-x-session"])
    text = measure(args)
    print(text, end="")
    if args.out:
        args.out.write_text(text)


if __name__ == "__main__":
    main()
