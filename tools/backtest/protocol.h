// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kelvaror::backtest {

// How the player follows the window: after every reset the next `watched` spins are only
// watched; every later spin is clicked until an advice; a bet advice is played for `shots`
// spins, then the player resets.
struct Protocol {
    int watched = 3;
    int shots = 5;
};

inline constexpr int kMaxWatched = 1000;
inline constexpr int kMaxShots = 1000;

constexpr bool isPlayable(const Protocol& p) {
    return p.watched >= 0 && p.watched <= kMaxWatched && p.shots >= 1 && p.shots <= kMaxShots;
}

} // namespace kelvaror::backtest
