// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tally.h"

#include <iterator>

namespace kelvaror::backtest {

// Books outcomes into counters and merges whole tallies. A small table maps each step to the phase
// it belongs to and the event it counts as, so add raises spins, one phase and at most one event,
// and operator+= then sums tallies built apart.
void Tally::add(Outcome outcome, std::uint64_t times) {
    // Per step: the phase the spin belongs to, and what it counts as within that phase.
    struct Counters {
        std::uint64_t Tally::*phase;
        std::uint64_t Tally::*event;
    };
    // Indexed by the numeric value of Step, so the rows must keep the enum's order.
    static constexpr Counters kCounters[] = {
        {&Tally::watched, nullptr},                 // Watched
        {&Tally::clicked, nullptr},                 // Selected
        {&Tally::clicked, &Tally::zeroResets},      // ZeroReset
        {&Tally::clicked, &Tally::adviceLow},       // AdviceLow
        {&Tally::clicked, &Tally::adviceHigh},      // AdviceHigh
        {&Tally::clicked, &Tally::adviceShortcut},  // AdviceShortcut
        {&Tally::clicked, &Tally::adviceSpinAgain}, // AdviceSpinAgain
        {&Tally::betSpins, &Tally::wins},           // BetWon
        {&Tally::betSpins, &Tally::losses},         // BetLost
        {&Tally::betSpins, &Tally::zeroBets},       // BetZero
    };
    static_assert(std::size(kCounters) == static_cast<std::size_t>(Step::BetZero) + 1);
    const Counters& c = kCounters[static_cast<std::size_t>(outcome.step)];
    // BetWon with times 3 adds 3 to spins, betSpins and wins, and to cycles too if cycleEnd is
    // set.
    spins += times;
    this->*c.phase += times;
    if (c.event)
        this->*c.event += times;
    if (outcome.cycleEnd)
        cycles += times;
}

// A new counter must be added here as well, or merged tallies lose it; the defaulted comparison
// picks it up by itself.
Tally& Tally::operator+=(const Tally& o) {
    spins += o.spins;
    watched += o.watched;
    clicked += o.clicked;
    betSpins += o.betSpins;
    adviceLow += o.adviceLow;
    adviceHigh += o.adviceHigh;
    adviceShortcut += o.adviceShortcut;
    adviceSpinAgain += o.adviceSpinAgain;
    zeroResets += o.zeroResets;
    cycles += o.cycles;
    unfinished += o.unfinished;
    wins += o.wins;
    losses += o.losses;
    zeroBets += o.zeroBets;
    return *this;
}

} // namespace kelvaror::backtest
