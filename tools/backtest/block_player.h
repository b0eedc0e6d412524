// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tally.h"
#include "transition_table.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvaror::backtest {

// One block of a simulation: an independent session from a fresh reset, on its own stream.
struct Block {
    std::uint64_t index = 0;
    std::uint64_t spins = 0;
};

// Plays simulation blocks through the transition table and counts what happened. A session
// is a chain of table look-ups, each waiting for the one before; sessions played side by side
// in one thread fill each other's waits. Every block still draws its own stream in order, so
// the counts do not depend on how many blocks go side by side.
class BlockPlayer {
public:
    static constexpr std::size_t kMaxSideBySide = 4;

    explicit BlockPlayer(const TransitionTable& table);
    BlockPlayer(const BlockPlayer&) = delete; // the links point into their own vector
    BlockPlayer& operator=(const BlockPlayer&) = delete;

    // Plays 1 to kMaxSideBySide blocks side by side and adds them to the counts.
    void play(std::uint64_t seed, std::span<const Block> blocks);
    Tally tally() const;

private:
    // A transition: the row of the state it leads to, and how often it was taken.
    struct Link {
        Link* next;
        std::uint64_t taken;
    };
    struct Session;
    static bool advance(Link*& row, std::uint32_t half);

    template <std::size_t Width>
    void playSideBySide(std::uint64_t seed, std::span<const Block, Width> blocks);
    void finish(Session& session);

    const TransitionTable& table_;
    std::vector<Link> links_; // one row of 37 per state, as in the table
    std::uint64_t unfinished_ = 0;
};

} // namespace kelvaror::backtest
