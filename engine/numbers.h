// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

namespace kelvaror {

enum class Group { Zero, Paired, Shortcut };

inline constexpr int kLowestNumber = 0;
inline constexpr int kHighestNumber = 36;
inline constexpr int kNumberCount = kHighestNumber + 1;

// The six numbers that give the bet-high advice at once, without waiting for a pair.
inline constexpr std::array<int, 6> kShortcutNumbers{25, 27, 30, 32, 34, 36};

constexpr bool isValidNumber(int n) {
    return n >= kLowestNumber && n <= kHighestNumber;
}

constexpr Group groupOf(int n) {
    if (n == 0)
        return Group::Zero;
    for (int s : kShortcutNumbers)
        if (s == n)
            return Group::Shortcut;
    return Group::Paired;
}

} // namespace kelvaror
