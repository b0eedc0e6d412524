// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace kelvaror {

enum class Advice { SpinAgain, BetLow, BetHigh };

struct PairVerdict {
    std::int32_t foldedSum;
    Advice advice;
    friend bool operator==(const PairVerdict&, const PairVerdict&) = default;
};

// Odd numbers 1..35 without 25 and 27: the two odd shortcut numbers never reach the
// analysis from the table, and are deliberately left out of the set.
constexpr bool inAnalysisOddSet(std::int32_t n) {
    return n >= 1 && n <= 35 && n % 2 == 1 && n != 25 && n != 27;
}

constexpr bool inAnalysisEvenSet(std::int32_t n) {
    return n >= 2 && n <= 36 && n % 2 == 0;
}

// Sum folded once past 36, so 36 stays 36 and 37 becomes 1.
constexpr std::int32_t foldedSum(std::int32_t a, std::int32_t b) {
    const std::int32_t sum = a + b;
    return sum > 36 ? sum - 36 : sum;
}

// The decision alone, free of any window: what the pair (first, second) advises.
constexpr PairVerdict analysePair(std::int32_t first, std::int32_t second) {
    const std::int32_t folded = foldedSum(first, second);
    const bool mixedParity = (inAnalysisOddSet(first) && inAnalysisEvenSet(second)) ||
                             (inAnalysisEvenSet(first) && inAnalysisOddSet(second));
    const bool twoEvens =
        inAnalysisEvenSet(first) && inAnalysisEvenSet(second) && !(first == 2 && second == 2);
    if (mixedParity || twoEvens)
        return {folded, Advice::SpinAgain};
    return {folded, folded <= 18 ? Advice::BetLow : Advice::BetHigh};
}

} // namespace kelvaror
