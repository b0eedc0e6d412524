// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plot_series.h"
#include "protocol.h"
#include "tally.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

namespace kelvaror::backtest {

// Simulated spins come in blocks of this many; each block is an independent session that
// starts at a fresh reset and draws from its own stream derived from (seed, block index).
// Blocks are handed out to threads, and their integer tallies summed, so the result is the
// same whatever the number of threads.
inline constexpr std::uint64_t kBlockSpins = std::uint64_t{1} << 22;

// The most spins a simulation takes: whole blocks up to the largest count the counters hold.
inline constexpr std::uint64_t kMaxSimulatedSpins =
    std::numeric_limits<std::uint64_t>::max() / kBlockSpins * kBlockSpins;

// Blocks one thread plays side by side; any number from 1 to BlockPlayer::kMaxSideBySide
// gives the same result, this one the fastest (measured by bench/backtest).
inline constexpr std::size_t kSideBySide = 2;

struct Simulation {
    std::uint64_t spins = 0;
    std::uint64_t seed = 0;
    unsigned threads = 1;
    Protocol protocol;
    std::size_t sideBySide = kSideBySide;
    // If set, filled with the net at its checkpoints; at most BlockPlayer::kCounted blocks
    // then go side by side.
    Checkpoints* checkpoints = nullptr;
};

// Called now and then from the calling thread with the number of spins done so far.
using Progress = std::function<void(std::uint64_t done)>;

// Throws std::invalid_argument for more than kMaxSimulatedSpins spins.
Tally simulate(const Simulation& simulation, const Progress& progress = {});

} // namespace kelvaror::backtest
