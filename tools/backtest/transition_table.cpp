// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transition_table.h"

#include "engine_player.h"
#include "numbers.h"

#include <map>
#include <tuple>

namespace kelvaror::backtest {

namespace {

struct ByValue {
    static auto key(const PlayerState& s) {
        return std::tuple(s.phase, s.seen, s.betLow, s.midCycle, s.window.NUMERO1, s.window.NUMERO2,
                          s.window.RISULTATO, s.window.TEST);
    }
    bool operator()(const PlayerState& a, const PlayerState& b) const { return key(a) < key(b); }
};

} // namespace

TransitionTable::TransitionTable(Protocol protocol) {
    // Every state reached is explored once per spin, in the order found; a state is known
    // again by its value, so the exploration ends when no spin leads anywhere new.
    std::vector<PlayerState> states{EnginePlayer(protocol).state()};
    std::map<PlayerState, std::uint32_t, ByValue> known{{states.front(), kFresh}};
    for (std::size_t s = 0; s < states.size(); ++s) {
        midCycle_.push_back(states[s].midCycle);
        for (int spin = kLowestNumber; spin <= kHighestNumber; ++spin) {
            EnginePlayer player(protocol, states[s]);
            outcome_.push_back(player.feed(spin));
            const auto [at, added] =
                known.try_emplace(player.state(), static_cast<std::uint32_t>(states.size()));
            if (added)
                states.push_back(player.state());
            next_.push_back(at->second);
        }
    }
}

std::size_t TransitionTable::transition(std::uint32_t state, int spin) {
    return std::size_t{state} * kNumberCount + static_cast<std::size_t>(spin);
}

} // namespace kelvaror::backtest
