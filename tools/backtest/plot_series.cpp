// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_series.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kelvaror::backtest {

namespace {

// Turns bets into the points of a net curve, counted in whole half stakes so that long sums stay
// exact. There are two routes. BetCurve takes outcomes one at a time, keeps every bet at first,
// then groups them into a bounded number of columns. Checkpoints fixes spin numbers in advance,
// gathers counts for the stretches between them by atomic adds, and sums them in order when the
// curve is read.
std::int64_t zeroHalfStakes(const Stakes& stakes) {
    return static_cast<std::int64_t>(2 * zeroLoss(stakes));
}

} // namespace

std::int64_t halfStakesOf(Step bet, const Stakes& stakes) {
    switch (bet) {
    case Step::BetWon:
        return 2;
    case Step::BetLost:
        return -2;
    case Step::BetZero:
        return -zeroHalfStakes(stakes);
    default:
        // Zero marks a step that is no bet; BetCurve::add relies on this to skip it.
        return 0;
    }
}

BetCounts& BetCounts::operator+=(const BetCounts& o) {
    bets += o.bets;
    wins += o.wins;
    zeros += o.zeros;
    return *this;
}

BetCounts BetCounts::operator-(const BetCounts& o) const {
    return {bets - o.bets, wins - o.wins, zeros - o.zeros};
}

NetPoint BetCounts::net(const Stakes& stakes) const {
    const std::uint64_t losses = bets - wins - zeros; // to the other half
    // The unsigned difference may wrap, and the cast turns it back into a negative number. For 10
    // bets with 4 wins and 1 zero costing half a stake: 5 losses, a difference of -1, a net of -3
    // half stakes.
    const auto wonOverLost = static_cast<std::int64_t>(wins - losses);
    return {bets, 2 * wonOverLost - zeroHalfStakes(stakes) * static_cast<std::int64_t>(zeros)};
}

BetCurve::BetCurve(Stakes stakes, std::size_t columns)
    : stakes_(stakes), maxColumns_(std::max<std::size_t>(columns, 2)) {}

void BetCurve::add(Outcome outcome) {
    const std::int64_t change = halfStakesOf(outcome.step, stakes_);
    if (change == 0)
        return;
    ++bets_;
    net_ += change;
    // A width of zero means that bets are still kept singly.
    if (width_ == 0 && everyBet_.size() < kEveryBetUpTo) {
        everyBet_.push_back(net_);
        return;
    }
    if (width_ == 0)
        toColumns();
    place({bets_, net_});
}

void BetCurve::toColumns() {
    width_ = 1;
    // Doubles until all bets fit: 10 bets in 4 columns give a width of 4.
    while (everyBet_.size() > width_ * maxColumns_)
        width_ *= 2;
    for (std::size_t i = 0; i < everyBet_.size(); ++i)
        place({i + 1, everyBet_[i]});
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<std::int64_t>().swap(everyBet_);
}

void BetCurve::place(const NetPoint& p) {
    // Bets count from 1: with a width of 4, bets 1 to 4 fall in column 0 and bet 5 in column 1.
    std::uint64_t i = (p.bets - 1) / width_;
    while (i >= maxColumns_) {
        halveColumns();
        i = (p.bets - 1) / width_;
    }
    // Bets arrive in order without gaps, so the index is either the last column or the one right
    // after it.
    if (i == columns_.size()) {
        columns_.push_back({p, p, p, p});
        return;
    }
    Column& c = columns_.back();
    c.last = p;
    if (p.halfStakes < c.low.halfStakes)
        c.low = p;
    if (p.halfStakes > c.high.halfStakes)
        c.high = p;
}

void BetCurve::halveColumns() {
    width_ *= 2;
    std::size_t kept = 0;
    // Merges neighbours in place, as kept does not run ahead of i. An odd last column is carried
    // over alone and filled by later bets.
    for (std::size_t i = 0; i < columns_.size(); i += 2, ++kept) {
        Column merged = columns_[i];
        if (i + 1 < columns_.size()) {
            const Column& next = columns_[i + 1];
            merged.last = next.last;
            if (next.low.halfStakes < merged.low.halfStakes)
                merged.low = next.low;
            if (next.high.halfStakes > merged.high.halfStakes)
                merged.high = next.high;
        }
        columns_[kept] = merged;
    }
    columns_.resize(kept);
}

std::vector<NetPoint> BetCurve::points() const {
    std::vector<NetPoint> out{{0, 0}};
    if (width_ == 0) {
        out.reserve(everyBet_.size() + 1);
        for (std::size_t i = 0; i < everyBet_.size(); ++i)
            out.push_back({i + 1, everyBet_[i]});
        return out;
    }
    out.reserve(4 * columns_.size() + 1);
    for (const Column& c : columns_) {
        std::array<NetPoint, 4> corners{c.first, c.low, c.high, c.last};
        // The low may come before or after the high, so the corners are put in betting order. One
        // bet can be several corners at once; the check below adds it once.
        std::sort(corners.begin(), corners.end(),
                  [](const NetPoint& a, const NetPoint& b) { return a.bets < b.bets; });
        for (const NetPoint& p : corners)
            if (p.bets != out.back().bets)
                out.push_back(p);
    }
    return out;
}

Checkpoints::Checkpoints(std::uint64_t spins, std::size_t count) {
    if (spins == 0 || count == 0)
        throw std::invalid_argument("kelvaror-backtest: checkpoints need spins");
    const std::uint64_t n = std::min<std::uint64_t>(count, spins);
    // floor(k * spins / n) for k = 1..n, without overflow: spins % n times k stays small.
    const std::uint64_t whole = spins / n;
    const std::uint64_t rest = spins % n;
    spinAt_.reserve(n);
    for (std::uint64_t k = 1; k <= n; ++k)
        spinAt_.push_back(whole * k + rest * k / n);
    slots_ = std::make_unique<Slot[]>(n);
}

std::size_t Checkpoints::firstFrom(std::uint64_t spin) const {
    // The first checkpoint at or after the spin, or size() if the spin lies beyond the last one.
    return static_cast<std::size_t>(std::lower_bound(spinAt_.begin(), spinAt_.end(), spin) -
                                    spinAt_.begin());
}

void Checkpoints::add(std::size_t j, const BetCounts& piece) {
    Slot& slot = slots_[j];
    // Relaxed order is enough for sums, but it does not publish other data. The index is not
    // checked, so firstFrom's past-the-end result must not reach here.
    slot.bets.fetch_add(piece.bets, std::memory_order_relaxed);
    slot.wins.fetch_add(piece.wins, std::memory_order_relaxed);
    slot.zeros.fetch_add(piece.zeros, std::memory_order_relaxed);
}

std::vector<BetCounts> Checkpoints::running() const {
    std::vector<BetCounts> out;
    out.reserve(size());
    BetCounts sum;
    for (std::size_t j = 0; j < size(); ++j) {
        // Three separate loads: a slot still being added to could give counts that do not belong
        // together.
        sum += {slots_[j].bets.load(), slots_[j].wins.load(), slots_[j].zeros.load()};
        out.push_back(sum);
    }
    return out;
}

std::vector<NetPoint> netAtCheckpoints(const Checkpoints& checkpoints, const Stakes& stakes) {
    std::vector<NetPoint> out{{0, 0}};
    for (const BetCounts& c : checkpoints.running())
        out.push_back(c.net(stakes));
    return out;
}

} // namespace kelvaror::backtest
