// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "numbers.h"

#include <cstdint>

namespace kelvaror {

enum class Advice { SpinAgain, BetLow, BetHigh };

struct PairVerdict {
    std::int32_t foldedSum;
    Advice advice;
    friend bool operator==(const PairVerdict&, const PairVerdict&) = default;
};

// The odd numbers of the table without the odd shortcut numbers: those never reach the
// analysis from the table, and are deliberately left out of the set.
constexpr bool inAnalysisOddSet(std::int32_t n) {
    return isValidNumber(n) && n % 2 == 1 && groupOf(n) != Group::Shortcut;
}

// Every even number of the table but zero, the even shortcut numbers included.
constexpr bool inAnalysisEvenSet(std::int32_t n) {
    return isValidNumber(n) && n != 0 && n % 2 == 0;
}

// Sum folded once past the highest number, so 36 stays 36 and 37 becomes 1.
constexpr std::int32_t foldedSum(std::int32_t a, std::int32_t b) {
    const std::int32_t sum = a + b;
    return sum > kHighestNumber ? sum - kHighestNumber : sum;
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
