// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_machine.h"

#include "numbers.h"

#include <cassert>

namespace kelvaror::backtest {

// Walks the player's state through the transition table and tallies each outcome. The index is
// taken before state_ moves, because next state and outcome both belong to the old state.
Outcome TableMachine::feed(int spin) {
    assert(isValidNumber(spin));
    const std::size_t t = TransitionTable::transition(state_, spin);
    state_ = table_.next(t);
    const Outcome outcome = table_.outcome(t);
    tally_.add(outcome);
    return outcome;
}

// The test precedes the reset, which would erase the state it asks about.
void TableMachine::closeSession() {
    if (midCycle())
        ++tally_.unfinished;
    state_ = TransitionTable::kFresh;
}

} // namespace kelvaror::backtest
