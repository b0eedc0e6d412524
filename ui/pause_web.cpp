// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_port.h"
#include "held_pause.h"

// A web page paints only once the handler has given the thread back to the browser, and a
// blocked thread freezes the tab: the pause holds the window's input and notes instead, and
// the handler resumes from the event loop.
void usePlatformPause(ControlPort& port, QWidget& window) {
    auto* held = new HeldPause(window);
    port.setPause(
        [held](int ms, std::function<void()> resume) { held->start(ms, std::move(resume)); });
}
