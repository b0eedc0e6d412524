// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "outcome.h"
#include "report.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvaror::backtest {

// The player's net after some bets, in half stakes: exact in integers whatever the stake,
// and half a stake is the least that changes hands (a zero under la partage).
struct NetPoint {
    std::uint64_t bets = 0;
    std::int64_t halfStakes = 0;
    friend bool operator==(const NetPoint&, const NetPoint&) = default;
};

// What one shot does to the net, in half stakes.
std::int64_t halfStakesOf(Step bet, const Stakes& stakes);

// Bets counted by how they ended, the part of a tally a net curve needs.
struct BetCounts {
    std::uint64_t bets = 0;
    std::uint64_t wins = 0;
    std::uint64_t zeros = 0;
    BetCounts& operator+=(const BetCounts& other);
    BetCounts operator-(const BetCounts& other) const;
    NetPoint net(const Stakes& stakes) const;
    friend bool operator==(const BetCounts&, const BetCounts&) = default;
};

// The net after every bet of a run read spin by spin, in constant memory. Up to
// kEveryBetUpTo bets every bet is a point; past that the bets are cut into at most
// `columns` columns of equal width (a power of two), and each column keeps its first, lowest,
// highest and last net: drawn with one column to a pixel or less, the curve looks the same.
class BetCurve {
public:
    static constexpr std::size_t kEveryBetUpTo = std::size_t{1} << 21;

    BetCurve(Stakes stakes, std::size_t columns);
    void add(Outcome outcome); // anything but a bet is ignored
    std::uint64_t bets() const { return bets_; }
    std::int64_t net() const { return net_; }
    // The points in the order of the bets, starting at (0, 0); past kEveryBetUpTo up to four
    // a column.
    std::vector<NetPoint> points() const;
    std::uint64_t columnWidth() const { return width_; } // 0 while every bet is a point

private:
    struct Column {
        NetPoint first, low, high, last;
    };
    void toColumns();
    void place(const NetPoint& point);
    void halveColumns();

    Stakes stakes_;
    std::size_t maxColumns_;
    std::uint64_t bets_ = 0;
    std::int64_t net_ = 0;
    std::vector<std::int64_t> everyBet_;
    std::uint64_t width_ = 0;
    std::vector<Column> columns_;
};

// The net of a simulation at evenly spaced spins, whatever the threads. Checkpoint j sits at
// spin spinAt(j); the last one at the last spin. A block adds what it counted between its
// checkpoints, each piece to the first checkpoint at or after where the piece ends, so that
// the sum of the pieces up to a checkpoint is the net there. The sums are of integers, so the
// order the blocks come in changes nothing.
class Checkpoints {
public:
    static constexpr std::size_t kDefaultCount = 4096;

    explicit Checkpoints(std::uint64_t spins, std::size_t count = kDefaultCount);

    std::size_t size() const { return spinAt_.size(); }
    std::uint64_t spinAt(std::size_t j) const { return spinAt_[j]; }
    // The first checkpoint at or after `spin` (size() if none).
    std::size_t firstFrom(std::uint64_t spin) const;
    // Safe from any thread.
    void add(std::size_t j, const BetCounts& piece);
    // The counts at each checkpoint, from the start of the run.
    std::vector<BetCounts> running() const;

private:
    struct Slot {
        std::atomic<std::uint64_t> bets{0}, wins{0}, zeros{0};
    };
    std::vector<std::uint64_t> spinAt_;
    std::unique_ptr<Slot[]> slots_;
};

// The points of the net curve at the checkpoints, starting at (0, 0).
std::vector<NetPoint> netAtCheckpoints(const Checkpoints& checkpoints, const Stakes& stakes);

} // namespace kelvaror::backtest
