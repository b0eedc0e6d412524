// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace kelvaror {

// The advice is a handful of program-wide integers rather than an object graph: the
// window, the backtest tool and the tests all reason about exactly these four values.
struct AdviceState {
    std::int32_t NUMERO1 = 0;   // first selected paired number, 0 = none
    std::int32_t NUMERO2 = 0;   // second (latest) selected paired number, 0 = none
    std::int32_t RISULTATO = 0; // folded sum of the last analysed pair
    std::int32_t TEST = 0;      // 1 once an advice has been given since the last reset

    friend bool operator==(const AdviceState&, const AdviceState&) = default;
};

// The one advice state of the process. The window drives this one; tests and tools may
// run an engine on a state of their own.
extern AdviceState adviceState;

} // namespace kelvaror
