// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page_motion.h"

#include "animation_clock.h"
#include "page_window.h"
#include "tkelvaror.h"

#include <emscripten.h>
#include <emscripten/bind.h>

namespace {

// clang-format off
EM_JS(int, watchMotionPreference, (), {
    const less = matchMedia('(prefers-reduced-motion: reduce)');
    less.addEventListener('change', (event) => Module.kelvarorLessMotion(event.matches));
    return less.matches;
});
// clang-format on

void setLessMotion(QWidget& window, bool less) {
    // Any other window gives a null cast and is left alone.
    if (auto* kelvaror = qobject_cast<Tkelvaror*>(&window))
        kelvaror->animationClock().setStill(less);
}

// Runs when the browser's setting changes, with the new match as its argument; while pageWindow()
// finds no window the change is dropped.
void lessMotion(bool less) {
    if (QWidget* window = pageWindow())
        setLessMotion(*window, less);
}

} // namespace

void followMotionPreference(QWidget& window) {
    // One call both registers the change listener and returns the present setting, true arriving
    // as 1. Calling this twice would register two listeners.
    setLessMotion(window, watchMotionPreference() != 0);
}

// The listener in watchMotionPreference calls this name on Module, so the two must stay the same.
EMSCRIPTEN_BINDINGS(kelvaror_page_motion) {
    emscripten::function("kelvarorLessMotion", &lessMotion);
}
