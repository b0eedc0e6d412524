# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up and peak RSS: spawn to exit of the first-frame builds (floor, text floor, kelvaror),
which end right after their first frame reaches the screen, run in turn."""

import os
import re
import subprocess

from desktop.figures import Figure
from desktop.session import fail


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
    """Which of the three goes first rotates round by round; kelvaror is compared with the text
    floor of its own round."""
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
