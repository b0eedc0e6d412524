// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "outcome.h"

#include <cstdint>

namespace kelvaror::backtest {

// Counts over a run of spins. Everything the report shows derives from these integers,
// so sums over blocks and threads are exact and independent of their order.
struct Tally {
    std::uint64_t spins = 0;
    std::uint64_t watched = 0;
    std::uint64_t clicked = 0;
    std::uint64_t betSpins = 0;
    std::uint64_t adviceLow = 0;
    std::uint64_t adviceHigh = 0; // from a pair
    std::uint64_t adviceShortcut = 0;
    std::uint64_t adviceSpinAgain = 0;
    std::uint64_t zeroResets = 0;
    std::uint64_t cycles = 0;     // completed: back to a fresh reset
    std::uint64_t unfinished = 0; // sessions whose spins ran out in the middle of a cycle
    std::uint64_t wins = 0;
    std::uint64_t losses = 0; // to the other half; zero is counted apart
    std::uint64_t zeroBets = 0;

    void add(Outcome outcome, std::uint64_t times = 1);
    std::uint64_t bets() const { return wins + losses + zeroBets; }
    Tally& operator+=(const Tally& other);
    friend bool operator==(const Tally&, const Tally&) = default;
};

} // namespace kelvaror::backtest
