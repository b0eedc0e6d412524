# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The desktop benchmark's X session: the one the end-to-end tests use (scripts/lib/x_session.sh,
a private Xvfb with openbox), its window waits and the control map's clicks
(scripts/lib/controls.sh), and the programs started in it, which end with it."""

import os
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
LIB = ROOT / "scripts/lib"


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def exec_in_x_session(command):
    """Replaces this process with a shell that starts the private X session, runs `command` in
    it and ends the session after it, with the command's exit status."""
    script = '. "$0" && start_x_session || exit 1; "$@"'
    os.execv("/bin/bash", ["bash", "-c", script, str(LIB / "x_session.sh"), *map(str, command)])


def helper(script, *args):
    """Runs `script` in a shell that has sourced the X session's and the control map's helpers;
    returns its output, or fails with what it said."""
    result = subprocess.run(
        ["bash", "-c", f'. "$0/x_session.sh" && . "$0/controls.sh" && {script}', str(LIB),
         *map(str, args)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
        check=False)
    if result.returncode != 0:
        fail(result.stderr.strip() or f"{script} failed")
    return result.stdout.strip()


def wait_for_window(title, limit=60):
    """The id of the top-level window titled exactly `title`, once shown and framed."""
    return helper('wait_for_window "$1" "$2"', title, limit)


def check_controls(program):
    """Fails unless the build that holds `program` wrote its control map."""
    helper('load_controls "$1"', program)


def click(program, window, control):
    """A left click on the centre of `control` of `window`, by the control map of the build
    that holds `program`."""
    helper('load_controls "$1" && click_control "$2" "$3"', program, window, control)


def stop(process):
    process.terminate()
    process.wait()


class Processes:
    """The programs a benchmark starts in the session; those still running at its end are ended
    (five seconds to go on their own, then killed)."""

    def __init__(self):
        self.started = []

    def start(self, command, **options):
        process = subprocess.Popen(command, **options)
        self.started.append(process)
        return process

    def __enter__(self):
        return self

    def __exit__(self, *_):
        running = [p for p in self.started if p.poll() is None]
        for process in running:
            process.terminate()
        deadline = time.monotonic() + 5
        for process in running:
            try:
                process.wait(max(0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
