// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "outcome.h"
#include "tally.h"
#include "transition_table.h"

namespace kelvaror::backtest {

// The fast player, one spin at a time: a walk through the transition table with a tally.
class TableMachine {
public:
    explicit TableMachine(Protocol protocol) : table_(protocol) {}

    Outcome feed(int spin); // spin must be 0..36
    bool midCycle() const { return table_.midCycle(state_); }
    // Ends a session: an unfinished cycle is counted and the player starts afresh.
    void closeSession();

    const TransitionTable& table() const { return table_; }
    const Tally& tally() const { return tally_; }

private:
    TransitionTable table_;
    std::uint32_t state_ = TransitionTable::kFresh;
    Tally tally_;
};

} // namespace kelvaror::backtest
