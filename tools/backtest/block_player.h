// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plot_series.h"
#include "tally.h"
#include "transition_table.h"

#include <array>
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
//
// Given checkpoints, each block also adds its net at the checkpoints that fall in it (see
// Checkpoints), taken after the draw that holds the checkpoint's spin. For that each block
// counts on its own, which the counters allow for kCounted blocks side by side.
class BlockPlayer {
public:
    static constexpr std::size_t kMaxSideBySide = 4;
    static constexpr std::size_t kCounted = 2;

    explicit BlockPlayer(const TransitionTable& table);
    BlockPlayer(const BlockPlayer&) = delete; // the links point into their own vector
    BlockPlayer& operator=(const BlockPlayer&) = delete;

    // Plays 1 to kMaxSideBySide blocks side by side (1 to kCounted with checkpoints) and adds
    // them to the counts.
    void play(std::uint64_t seed, std::span<const Block> blocks,
              Checkpoints* checkpoints = nullptr);
    Tally tally() const;

private:
    // A transition: the row of the state it leads to, and how often it was taken in the
    // blocks being played, one counter for each of the first kCounted blocks side by side
    // (more share them). No block is long enough to fill one.
    struct Link {
        Link* next;
        std::uint32_t taken[kCounted];
    };
    struct Session;
    static bool advance(Link*& row, std::uint32_t half, std::size_t counter);

    template <std::size_t Width>
    void playSideBySide(std::uint64_t seed, std::span<const Block, Width> blocks,
                        Checkpoints* checkpoints);
    template <std::size_t Width>
    void playDraws(std::array<Session, Width>& sessions, std::array<Link*, Width>& rows,
                   std::uint64_t draws);
    void finish(Session& session, std::size_t counter);
    BetCounts betsCounted(std::size_t counter) const;
    void mark(Session& session, std::size_t counter);

    const TransitionTable& table_;
    std::vector<Link> links_;                            // one row of 37 per state, as in the table
    std::vector<std::uint64_t> taken_;                   // per link, over the blocks played before
    std::vector<std::pair<std::size_t, Step>> betLinks_; // the links that are shots
    std::uint64_t unfinished_ = 0;
};

} // namespace kelvaror::backtest
