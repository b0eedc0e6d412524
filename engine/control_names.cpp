// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_names.h"

namespace kelvaror {

std::string hotspotName(int n) {
    return "button" + std::to_string(n);
}

// The capital matters: AdviceEngine::handler compares whole names, so "button0Click" finds no
// handler.
std::string handlerName(int n) {
    return n == 0 ? std::string("Button0Click") : "button" + std::to_string(n) + "Click";
}

// Loops over the overlays start at 1 for this reason.
std::string overlayName(int n) {
    return n == 0 ? std::string() : "dollaro" + std::to_string(n);
}

} // namespace kelvaror
