# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Instructions under callgrind: the first-frame builds from start to exit, and the shipped
program per animation frame against the animating floor."""

import re
import subprocess
import time
from pathlib import Path

from desktop.figures import Figure
from desktop.session import click, fail, stop, wait_for_window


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


def frame_instructions(processes, work, title, command, prepare, seconds):
    """(instructions, frames) of a program under callgrind over `seconds` once it animates:
    `prepare` (given the window id) sets it going."""
    out = work / "frames.out"
    for old in work.glob("frames.out*"):
        old.unlink()
    with open(work / "callgrind.log", "w") as log:
        program = processes.start(["valgrind", "--tool=callgrind",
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


def measure_instructions(tools, processes, work, rounds, seconds):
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
        click(tools.shipped, window, "button5")
        time.sleep(1)
        click(tools.shipped, window, "button7")
        time.sleep(2)

    frames = []
    for _ in range(rounds):
        k = frame_instructions(processes, work, "kelvaror", [tools.shipped], prepare_kelvaror,
                               seconds)
        f = frame_instructions(processes, work, "kelvaror-floor", [tools.floor, "--notes"],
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
