// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "outcome.h"
#include "protocol.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvaror::backtest {

// The player as a table: one row of 37 transitions (next state, outcome) per state the player
// can be in. The rows are not written by hand: they are what EnginePlayer, the player on the
// real engine, does from each state it reaches, spin by spin. The window's rules therefore
// live in the engine alone; the table only remembers their effect.
class TransitionTable {
public:
    static constexpr std::uint32_t kFresh = 0; // the state at a fresh reset

    explicit TransitionTable(Protocol protocol);

    std::uint32_t stateCount() const { return static_cast<std::uint32_t>(midCycle_.size()); }
    std::size_t transitionCount() const { return next_.size(); }
    static std::size_t transition(std::uint32_t state, int spin);

    std::uint32_t next(std::size_t transition) const { return next_[transition]; }
    Outcome outcome(std::size_t transition) const { return outcome_[transition]; }
    // Whether a session that stops in this state stops in the middle of a cycle.
    bool midCycle(std::uint32_t state) const { return midCycle_[state]; }

private:
    std::vector<std::uint32_t> next_;
    std::vector<Outcome> outcome_;
    std::vector<bool> midCycle_;
};

} // namespace kelvaror::backtest
