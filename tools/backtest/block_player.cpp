// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "block_player.h"

#include "numbers.h"
#include "wheel.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace kelvaror::backtest {

// Plays the spin a half of a draw stands for; false if the wheel rejects the half.
bool BlockPlayer::advance(Link*& row, std::uint32_t half) {
    const std::uint64_t product = Wheel::product(half);
    if (Wheel::rejects(product)) [[unlikely]]
        return false;
    Link* const link = row + Wheel::pocketOf(product);
    row = link->next;
    ++link->taken;
    return true;
}

struct BlockPlayer::Session {
    Xoshiro256ss stream;
    Link* row;          // the links of the current state
    std::uint64_t left; // spins still to play
};

BlockPlayer::BlockPlayer(const TransitionTable& table)
    : table_(table), links_(table.transitionCount()) {
    for (std::size_t t = 0; t < links_.size(); ++t)
        links_[t].next = &links_[TransitionTable::transition(table.next(t), kLowestNumber)];
}

void BlockPlayer::play(std::uint64_t seed, std::span<const Block> blocks) {
    switch (blocks.size()) {
    case 1:
        return playSideBySide(seed, blocks.first<1>());
    case 2:
        return playSideBySide(seed, blocks.first<2>());
    case 3:
        return playSideBySide(seed, blocks.first<3>());
    case 4:
        return playSideBySide(seed, blocks.first<4>());
    }
    static_assert(kMaxSideBySide == 4);
    throw std::invalid_argument("kelvaror-backtest: 1 to 4 blocks side by side");
}

template <std::size_t Width>
void BlockPlayer::playSideBySide(std::uint64_t seed, std::span<const Block, Width> blocks) {
    auto sessions = [&]<std::size_t... K>(std::index_sequence<K...>) {
        return std::array<Session, Width>{
            Session{Wheel::streamFor(seed, blocks[K].index), links_.data(), blocks[K].spins}...};
    }
    (std::make_index_sequence<Width>{});

    // Whole draws, two spins each, while every session wants two more. A rejected half
    // leaves its spin to the tail. The rows are kept apart from the sessions so that they
    // stay in registers.
    std::uint64_t shortest = blocks[0].spins;
    for (const Block& block : blocks)
        shortest = std::min(shortest, block.spins);
    const std::uint64_t draws = shortest / 2;
    std::array<Link*, Width> rows;
    rows.fill(links_.data());
    for (std::uint64_t d = 0; d < draws; ++d) {
        std::array<std::uint64_t, Width> drawn;
        for (std::size_t k = 0; k < Width; ++k)
            drawn[k] = sessions[k].stream();
        for (std::size_t k = 0; k < Width; ++k)
            if (!advance(rows[k], static_cast<std::uint32_t>(drawn[k]))) [[unlikely]]
                ++sessions[k].left;
        for (std::size_t k = 0; k < Width; ++k)
            if (!advance(rows[k], static_cast<std::uint32_t>(drawn[k] >> 32))) [[unlikely]]
                ++sessions[k].left;
    }
    for (std::size_t k = 0; k < Width; ++k) {
        sessions[k].row = rows[k];
        sessions[k].left -= 2 * draws;
        finish(sessions[k]);
    }
}

void BlockPlayer::finish(Session& session) {
    // Half by half, as Wheel::spin takes them; the half after the last spin goes unused.
    while (session.left > 0) {
        const std::uint64_t drawn = session.stream();
        if (advance(session.row, static_cast<std::uint32_t>(drawn)))
            --session.left;
        if (session.left > 0 && advance(session.row, static_cast<std::uint32_t>(drawn >> 32)))
            --session.left;
    }
    const auto state = static_cast<std::uint32_t>((session.row - links_.data()) / kNumberCount);
    if (table_.midCycle(state))
        ++unfinished_;
}

Tally BlockPlayer::tally() const {
    Tally tally;
    for (std::size_t t = 0; t < links_.size(); ++t)
        if (links_[t].taken != 0)
            tally.add(table_.outcome(t), links_[t].taken);
    tally.unfinished = unfinished_;
    return tally;
}

} // namespace kelvaror::backtest
