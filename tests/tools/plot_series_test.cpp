// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "block_player.h"
#include "plot_series.h"
#include "report.h"
#include "simulate.h"
#include "table_machine.h"
#include "wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace kelvaror::backtest;

namespace {

BetCounts betsOf(const Tally& t) {
    return {t.bets(), t.wins, t.zeroBets};
}

TEST(Checkpoints, AreEvenlySpacedAndEndAtTheLastSpin) {
    struct Case {
        std::uint64_t spins;
        std::size_t count;
        std::size_t expectedCount;
    };
    const Case cases[] = {
        {1, 4096, 1},
        {10, 4096, 10}, // fewer spins than checkpoints: one at every spin
        {4096, 4096, 4096},
        {4097, 4096, 4096},
        {1'000'000'000, 4096, 4096},
        {kMaxSimulatedSpins, 4096, 4096}, // no overflow on the way
    };
    for (const Case& c : cases) {
        const Checkpoints cp(c.spins, c.count);
        ASSERT_EQ(cp.size(), c.expectedCount) << c.spins;
        EXPECT_EQ(cp.spinAt(cp.size() - 1), c.spins);
        const std::uint64_t gap = c.spins / cp.size();
        std::uint64_t before = 0;
        for (std::size_t j = 0; j < cp.size(); ++j) {
            const std::uint64_t step = cp.spinAt(j) - before;
            EXPECT_TRUE(step == gap || step == gap + 1) << c.spins << " at " << j;
            before = cp.spinAt(j);
        }
        EXPECT_EQ(cp.firstFrom(0), 0u);
        EXPECT_EQ(cp.firstFrom(c.spins + 1), cp.size());
    }
}

// The oracle: every block replayed spin by spin on the slow player, the counts read off at
// each checkpoint. A checkpoint is taken after the draw that holds its spin: two spins a
// draw, so on an odd spin inside a block the next spin counts too.
std::vector<BetCounts> replayed(const Simulation& sim, const Checkpoints& cp) {
    std::vector<BetCounts> out;
    BetCounts before; // all blocks so far
    std::size_t j = 0;
    for (std::uint64_t start = 0; start < sim.spins; start += kBlockSpins) {
        const std::uint64_t spins = std::min(kBlockSpins, sim.spins - start);
        std::vector<std::uint64_t> due; // the spin of the block each checkpoint is read at
        for (; j < cp.size() && cp.spinAt(j) <= start + spins; ++j) {
            const std::uint64_t at = cp.spinAt(j) - start;
            due.push_back(std::min(spins, at + at % 2));
        }
        Wheel wheel(sim.seed, start / kBlockSpins);
        TableMachine player(sim.protocol);
        auto next = due.begin();
        for (std::uint64_t s = 1; s <= spins; ++s) {
            player.feed(wheel.spin());
            for (; next != due.end() && *next == s; ++next) {
                BetCounts now = before;
                now += betsOf(player.tally());
                out.push_back(now);
            }
        }
        before += betsOf(player.tally());
    }
    return out;
}

TEST(Checkpoints, SimulationMatchesASpinBySpinReplayForAnyThreadsOrWidth) {
    // Three blocks and a short one; checkpoints that fall on odd and even spins, several in
    // a block, and one at the end of every block but the last.
    Simulation sim{3 * kBlockSpins + 1'000'001, 9, 1, {}};
    const std::size_t count = 4 * 3 + 1;
    const Checkpoints spacing(sim.spins, count);
    const std::vector<BetCounts> expected = replayed(sim, spacing);
    ASSERT_EQ(expected.size(), spacing.size());
    for (unsigned threads : {1u, 2u, 3u})
        for (std::size_t width = 1; width <= BlockPlayer::kMaxSideBySide; ++width) {
            Checkpoints cp(sim.spins, count);
            sim.threads = threads;
            sim.sideBySide = width;
            sim.checkpoints = &cp;
            const Tally tally = simulate(sim);
            EXPECT_EQ(cp.running(), expected) << threads << " threads, " << width << " wide";
            EXPECT_EQ(cp.running().back(), betsOf(tally));
        }
}

TEST(Checkpoints, DoNotChangeTheTally) {
    Simulation sim{kBlockSpins + 12345, 4, 2, {}};
    const Tally plain = simulate(sim);
    Checkpoints cp(sim.spins);
    sim.checkpoints = &cp;
    EXPECT_EQ(simulate(sim), plain);
    const NetPoint last = netAtCheckpoints(cp, {1.0, false}).back();
    EXPECT_EQ(last.bets, plain.bets());
    EXPECT_DOUBLE_EQ(static_cast<double>(last.halfStakes) / 2, settle(plain, {1.0, false}).net);
}

Outcome bet(Step step) {
    return {step, false};
}

TEST(BetCurve, EveryBetIsAPointInHalfStakes) {
    const std::vector<Outcome> played = {bet(Step::BetWon),  {Step::Watched, false},
                                         bet(Step::BetZero), {Step::AdviceLow, false},
                                         bet(Step::BetLost), bet(Step::BetWon)};
    struct Case {
        bool laPartage;
        std::vector<NetPoint> points;
    };
    const Case cases[] = {
        {false, {{0, 0}, {1, 2}, {2, 0}, {3, -2}, {4, 0}}},
        {true, {{0, 0}, {1, 2}, {2, 1}, {3, -1}, {4, 1}}},
    };
    for (const Case& c : cases) {
        BetCurve curve({1.0, c.laPartage}, 100);
        for (const Outcome& o : played)
            curve.add(o);
        EXPECT_EQ(curve.points(), c.points) << c.laPartage;
        EXPECT_EQ(curve.columnWidth(), 0u);
    }
}

TEST(BetCurve, PastTheLimitKeepsEachColumnsExtremesInConstantMemory) {
    constexpr std::size_t kColumns = 1000;
    BetCurve curve({1.0, false}, kColumns);
    std::mt19937_64 random(5);
    std::int64_t net = 0, lowest = 0, highest = 0;
    std::uint64_t lowestAt = 0, highestAt = 0;
    const std::uint64_t bets = 3 * BetCurve::kEveryBetUpTo + 17;
    for (std::uint64_t b = 1; b <= bets; ++b) {
        const bool won = random() % 37 < 18;
        curve.add(bet(won ? Step::BetWon : Step::BetLost));
        net += won ? 2 : -2;
        if (net < lowest)
            lowest = net, lowestAt = b;
        if (net > highest)
            highest = net, highestAt = b;
    }
    const std::vector<NetPoint> points = curve.points();
    const std::uint64_t width = curve.columnWidth();
    EXPECT_EQ(width & (width - 1), 0u) << width; // a power of two
    const std::uint64_t columns = (bets + width - 1) / width;
    EXPECT_LE(columns, kColumns);
    EXPECT_GT(columns, kColumns / 2); // no coarser than it has to be
    EXPECT_LE(points.size(), 4 * columns + 1);
    EXPECT_EQ(points.front(), (NetPoint{0, 0}));
    EXPECT_EQ(points.back(), (NetPoint{bets, net}));
    EXPECT_TRUE(
        std::is_sorted(points.begin(), points.end(),
                       [](const NetPoint& a, const NetPoint& b) { return a.bets < b.bets; }));
    // The extremes of the whole walk are points, where they happened.
    EXPECT_NE(std::find(points.begin(), points.end(), NetPoint{lowestAt, lowest}), points.end());
    EXPECT_NE(std::find(points.begin(), points.end(), NetPoint{highestAt, highest}), points.end());
}

} // namespace
