// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// For the page's tests only: Module.kelvarorFailNextZeroPause() makes the next click on zero
// fail inside its handler, as a real fault would, so that a test sees the failure reported in
// the page and the program going on. Nothing in the page calls it.

#include "control_port.h"
#include "page_window.h"
#include "tkelvaror.h"

#include <emscripten/bind.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace {

bool armed = false;
bool installed = false;

void failNextZeroPause() {
    auto* kelvaror = qobject_cast<Tkelvaror*>(pageWindow());
    if (!kelvaror)
        return;
    if (!std::exchange(installed, true)) {
        ControlPort& port = kelvaror->port();
        port.setPause([own = port.currentPause()](int milliseconds, std::function<void()> resume) {
            if (std::exchange(armed, false))
                throw std::runtime_error("A fault injected by a test stopped the zero pause.");
            own(milliseconds, std::move(resume));
        });
    }
    armed = true;
}

} // namespace

EMSCRIPTEN_BINDINGS(kelvaror_fault_switch) {
    emscripten::function("kelvarorFailNextZeroPause", &failNextZeroPause);
}
