// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "protocol.h"
#include "tally.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace kelvaror::backtest {

struct Stakes {
    double stake = 1.0;     // units staked on each shot
    bool laPartage = false; // zero returns half the stake on even-money bets
};

inline constexpr double kMinStake = 1e-6;
inline constexpr double kMaxStake = 1e12;

// The money side of a tally, per unit staked.
struct Returns {
    double staked = 0;           // units
    double net = 0;              // units won (negative: lost)
    std::optional<double> mean;  // return per unit staked; none without bets
    std::optional<double> low95; // 95 % confidence interval of the mean; needs two bets
    std::optional<double> high95;
    double houseEdge = 0; // the expected return of any even-money bet on a fair wheel
};

// The normal quantile that leaves 2.5 % on either side: a 95 % interval is this many
// standard deviations either way.
inline constexpr double kZ95 = 1.959963984540054;

// What a zero costs, per unit staked on it.
inline double zeroLoss(const Stakes& stakes) {
    return stakes.laPartage ? 0.5 : 1.0;
}

// Shots are treated as independent draws (true of a fair wheel whatever the advice, since
// the advice depends only on earlier spins): normal interval on the per-shot returns.
Returns settle(const Tally& tally, const Stakes& stakes);

// Where the spins came from, for the report's heading.
struct Source {
    std::string file;                  // empty for a simulation
    std::optional<std::uint64_t> seed; // set for a simulation
};

// Figures as the text report prints them: "-2.703 %", and units to the digits the stake needs.
std::string percentText(double fraction);
std::string unitsText(double units, const Stakes& stakes);

void writeText(std::ostream& out, const Source& source, const Protocol& protocol,
               const Stakes& stakes, const Tally& tally);
void writeJson(std::ostream& out, const Source& source, const Protocol& protocol,
               const Stakes& stakes, const Tally& tally);

} // namespace kelvaror::backtest
