// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace kelvaror::backtest {

// What one spin did to the player following the window.
enum class Step : std::uint8_t {
    Watched,         // seen after a reset and not entered
    Selected,        // entered; a paired number still waiting for its partner
    ZeroReset,       // zero entered before an advice: the window reset itself
    AdviceLow,       // entered; completes a pair advising 1-18
    AdviceHigh,      // entered; completes a pair advising 19-36
    AdviceShortcut,  // entered; a shortcut number advising 19-36 at once
    AdviceSpinAgain, // entered; completes a pair advising to spin again
    BetWon,          // a shot on the advised half, won
    BetLost,         // a shot lost to a number of the other half
    BetZero,         // a shot lost to zero (half back under la partage)
};

struct Outcome {
    Step step = Step::Watched;
    bool cycleEnd = false; // the player is back to a fresh reset after this spin
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

} // namespace kelvaror::backtest
