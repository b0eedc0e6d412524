// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_port.h"

#include <QThread>

// A desktop's event loop may stand still: the pause blocks the thread, and whatever the
// player does meanwhile waits in the system's queue until the handler has finished.
void usePlatformPause(ControlPort& port, QWidget&) {
    port.setSleep([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
}
