# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays kelvaror through AT-SPI as a screen reader would, and checks what it reads.

Usage: accessibility_e2e.py APPLICATION_NAME. The program must be running on the session
bus's accessibility bus with its clock frozen at 9:05:07 and a Finnish time category.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APP = sys.argv[1]
LOW = "Time: 9.05.07 Please Bet For 5 Shots...From 1 To 18!!!"
HIGH = "Time: 9.05.07 Please Bet For 5 Shots...From 19 To 36!!!"
RESET = "Time: 9.05.07 Kelvaro Has Been Resetted!"
NUMBERS = [str(n) for n in range(37)]
POINTERS = ["Bet 1 to 18", "Bet 19 to 36"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


# How long anything awaited may take, however busy the machine.
DEADLINE_S = 60


def find_window():
    """The application's window once its controls are all in the tree."""
    deadline = time.monotonic() + DEADLINE_S
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name != APP:
                continue
            for window in app:
                if window is not None and window.childCount == 1 + 37 + 1 + 2:
                    return window
        time.sleep(0.2)
    sys.exit(f"FAIL: no window of {APP} with its controls on the accessibility bus")


def children(window):
    return {child.name: child for child in window}


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(names == ["Press"], f"{node.name!r} offers the actions {names}")
    action.doAction(names.index("Press"))


announced = []


def record(event):
    announced.append(event.source.name)


def pump(seconds):
    """Lets the announcements arrive."""
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()


def wait_for(condition, what):
    """Lets the events arrive until condition() holds, DEADLINE_S at most; says how long it
    took. The checks after it say what is wrong when it never did."""
    start = time.monotonic()
    while not condition() and time.monotonic() - start < DEADLINE_S:
        pump(0.05)
    print(f"accessibility e2e: {what} after {round((time.monotonic() - start) * 1000)} ms")


def message_node(window):
    return window[0]


window = find_window()
nodes = children(window)
message = message_node(window)

# The tree: the message, the 37 numbers, the reset button and the two pointers, nothing else.
check([c.name for c in window][1:] == NUMBERS + ["Reset"] + POINTERS,
      f"the tree reads {[c.name for c in window]}")
check(message.getRole() == pyatspi.ROLE_LABEL, "the message area is no label")
check(message.name.startswith("Spin The Roulette"), f"the message reads {message.name!r}")
for name in NUMBERS + ["Reset"]:
    check(nodes[name].getRole() == pyatspi.ROLE_PUSH_BUTTON, f"{name} is no push button")
    check(showing(nodes[name]), f"{name} is not showing")
for name in POINTERS:
    check(nodes[name].getRole() == pyatspi.ROLE_IMAGE, f"{name} is no image")
    check(not showing(nodes[name]), f"{name} shows at start")
check("Analisi" not in nodes, "the hidden Analisi label is in the tree")

pyatspi.Registry.registerEventListener(record, "object:property-change:accessible-name")

low_pointer, high_pointer = nodes["Bet 1 to 18"], nodes["Bet 19 to 36"]
press(nodes["5"])
press(nodes["7"])
wait_for(lambda: message.name == LOW and LOW in announced and showing(low_pointer)
         and not showing(high_pointer), "the bet-low advice")
check(message.name == LOW, f"after 5 and 7 the message reads {message.name!r}")
check(LOW in announced, f"the bet-low advice was not announced: {announced}")
check(showing(nodes["Bet 1 to 18"]) and not showing(nodes["Bet 19 to 36"]),
      "after 5 and 7 the low pointer alone should show")

press(nodes["30"])
wait_for(lambda: message.name == HIGH and showing(high_pointer) and not showing(low_pointer),
         "the bet-high advice")
check(message.name == HIGH, f"after 30 the message reads {message.name!r}")
check(showing(nodes["Bet 19 to 36"]) and not showing(nodes["Bet 1 to 18"]),
      "after 30 the high pointer alone should show")

press(nodes["Reset"])
wait_for(lambda: message.name == RESET and not showing(low_pointer)
         and not showing(high_pointer), "the reset")
check(message.name == RESET, f"after the reset the message reads {message.name!r}")
for name in POINTERS:
    check(not showing(nodes[name]), f"{name} shows after the reset")
for name in NUMBERS + ["Reset"]:
    check(showing(nodes[name]), f"{name} is not showing after the reset")

pyatspi.Registry.deregisterEventListener(record, "object:property-change:accessible-name")
sys.exit(1 if failures else 0)
