// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "block_player.h"

#include "numbers.h"
#include "simulate.h"
#include "wheel.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kelvaror::backtest {

// Plays the spin a half of a draw stands for; false if the wheel rejects the half.
bool BlockPlayer::advance(Link*& row, std::uint32_t half, std::size_t counter) {
    const std::uint64_t product = Wheel::product(half);
    if (Wheel::rejects(product)) [[unlikely]]
        return false;
    Link* const link = row + Wheel::pocketOf(product);
    row = link->next;
    ++link->taken[counter];
    return true;
}

namespace {
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
} // namespace

struct BlockPlayer::Session {
    Session(Xoshiro256ss stream, Link* row, std::uint64_t left)
        : stream(stream), row(row), left(left) {}

    Xoshiro256ss stream;
    Link* row;          // the links of the current state
    std::uint64_t left; // spins still to play
    std::uint64_t drawn = 0;
    // With checkpoints: the block's place in the run, the next checkpoint in it and the draw
    // after which it is taken, and the counts when the last one was.
    Checkpoints* checkpoints = nullptr;
    std::uint64_t start = 0, end = 0; // spins before the block, and up to its end
    std::size_t checkpoint = 0;
    std::uint64_t checkpointDraw = kNever;
    BetCounts marked;

    void aimAtCheckpoint() {
        checkpointDraw = kNever;
        if (checkpoints && checkpoint < checkpoints->size() &&
            checkpoints->spinAt(checkpoint) < end)
            checkpointDraw = (checkpoints->spinAt(checkpoint) - start + 1) / 2;
    }
};

BlockPlayer::BlockPlayer(const TransitionTable& table)
    : table_(table), links_(table.transitionCount()), taken_(table.transitionCount()) {
    for (std::size_t t = 0; t < links_.size(); ++t) {
        links_[t] = {&links_[TransitionTable::transition(table.next(t), kLowestNumber)], {}};
        const Step step = table.outcome(t).step;
        if (step == Step::BetWon || step == Step::BetLost || step == Step::BetZero)
            betLinks_.emplace_back(t, step);
    }
}

void BlockPlayer::play(std::uint64_t seed, std::span<const Block> blocks,
                       Checkpoints* checkpoints) {
    if (checkpoints && blocks.size() > kCounted)
        throw std::invalid_argument("kelvaror-backtest: checkpoints count 1 or 2 blocks at once");
    switch (blocks.size()) {
    case 1:
        playSideBySide(seed, blocks.first<1>(), checkpoints);
        break;
    case 2:
        playSideBySide(seed, blocks.first<2>(), checkpoints);
        break;
    case 3:
        playSideBySide(seed, blocks.first<3>(), checkpoints);
        break;
    case 4:
        playSideBySide(seed, blocks.first<4>(), checkpoints);
        break;
    default:
        throw std::invalid_argument("kelvaror-backtest: 1 to 4 blocks side by side");
    }
    static_assert(kMaxSideBySide == 4);
    for (std::size_t t = 0; t < links_.size(); ++t) {
        for (std::uint32_t& count : links_[t].taken) {
            taken_[t] += count;
            count = 0;
        }
    }
}

template <std::size_t Width>
void BlockPlayer::playSideBySide(std::uint64_t seed, std::span<const Block, Width> blocks,
                                 Checkpoints* checkpoints) {
    auto sessions = [&]<std::size_t... K>(std::index_sequence<K...>) {
        return std::array<Session, Width>{
            Session{Wheel::streamFor(seed, blocks[K].index), links_.data(), blocks[K].spins}...};
    }
    (std::make_index_sequence<Width>{});
    if (checkpoints)
        for (std::size_t k = 0; k < Width; ++k) {
            Session& s = sessions[k];
            s.checkpoints = checkpoints;
            s.start = blocks[k].index * kBlockSpins;
            s.end = s.start + blocks[k].spins;
            s.checkpoint = checkpoints->firstFrom(s.start + 1);
            s.aimAtCheckpoint();
        }

    // Whole draws, two spins each, while every session wants two more. A rejected half
    // leaves its spin to the tail. The rows are kept apart from the sessions so that they
    // stay in registers. The loop stops only at checkpoints.
    std::uint64_t shortest = blocks[0].spins;
    for (const Block& block : blocks)
        shortest = std::min(shortest, block.spins);
    const std::uint64_t draws = shortest / 2;
    std::array<Link*, Width> rows;
    rows.fill(links_.data());
    for (std::uint64_t d = 0; d < draws;) {
        std::uint64_t stop = draws;
        for (const Session& s : sessions)
            stop = std::min(stop, s.checkpointDraw);
        playDraws(sessions, rows, stop - d);
        d = stop;
        for (std::size_t k = 0; k < Width; ++k)
            while (sessions[k].checkpointDraw == d)
                mark(sessions[k], k % kCounted);
    }
    for (std::size_t k = 0; k < Width; ++k) {
        sessions[k].row = rows[k];
        sessions[k].left -= 2 * draws;
        sessions[k].drawn = draws;
        finish(sessions[k], k % kCounted);
    }
}

template <std::size_t Width>
void BlockPlayer::playDraws(std::array<Session, Width>& sessions, std::array<Link*, Width>& rows,
                            std::uint64_t draws) {
    // On copies that nothing else sees, so that the streams and the rows stay in registers.
    auto streams = [&]<std::size_t... K>(std::index_sequence<K...>) {
        return std::array<Xoshiro256ss, Width>{sessions[K].stream...};
    }
    (std::make_index_sequence<Width>{});
    std::array<Link*, Width> at = rows;
    std::array<std::uint64_t, Width> rejected{};
    for (std::uint64_t d = 0; d < draws; ++d) {
        std::array<std::uint64_t, Width> drawn;
        for (std::size_t k = 0; k < Width; ++k)
            drawn[k] = streams[k]();
        for (std::size_t k = 0; k < Width; ++k)
            if (!advance(at[k], static_cast<std::uint32_t>(drawn[k]), k % kCounted)) [[unlikely]]
                ++rejected[k];
        for (std::size_t k = 0; k < Width; ++k)
            if (!advance(at[k], static_cast<std::uint32_t>(drawn[k] >> 32), k % kCounted))
                [[unlikely]]
                ++rejected[k];
    }
    for (std::size_t k = 0; k < Width; ++k) {
        sessions[k].stream = streams[k];
        sessions[k].left += rejected[k];
    }
    rows = at;
}

void BlockPlayer::finish(Session& session, std::size_t counter) {
    // Half by half, as Wheel::spin takes them; the half after the last spin goes unused.
    while (session.left > 0) {
        const std::uint64_t drawn = session.stream();
        ++session.drawn;
        if (advance(session.row, static_cast<std::uint32_t>(drawn), counter))
            --session.left;
        if (session.left > 0 &&
            advance(session.row, static_cast<std::uint32_t>(drawn >> 32), counter))
            --session.left;
        while (session.checkpointDraw == session.drawn)
            mark(session, counter);
    }
    const auto state = static_cast<std::uint32_t>((session.row - links_.data()) / kNumberCount);
    if (table_.midCycle(state))
        ++unfinished_;
    if (session.checkpoints) {
        // What came after the block's last checkpoint belongs to the next one in the run.
        const std::size_t j = session.checkpoints->firstFrom(session.end);
        if (j < session.checkpoints->size())
            session.checkpoints->add(j, betsCounted(counter) - session.marked);
    }
}

BetCounts BlockPlayer::betsCounted(std::size_t counter) const {
    BetCounts c;
    for (const auto& [t, step] : betLinks_) {
        const std::uint64_t n = links_[t].taken[counter];
        c.bets += n;
        c.wins += step == Step::BetWon ? n : 0;
        c.zeros += step == Step::BetZero ? n : 0;
    }
    return c;
}

void BlockPlayer::mark(Session& session, std::size_t counter) {
    const BetCounts now = betsCounted(counter);
    session.checkpoints->add(session.checkpoint, now - session.marked);
    session.marked = now;
    ++session.checkpoint;
    session.aimAtCheckpoint();
}

Tally BlockPlayer::tally() const {
    Tally tally;
    for (std::size_t t = 0; t < links_.size(); ++t)
        if (taken_[t] != 0)
            tally.add(table_.outcome(t), taken_[t]);
    tally.unfinished = unfinished_;
    return tally;
}

} // namespace kelvaror::backtest
