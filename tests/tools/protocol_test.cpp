// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine_player.h"
#include "report.h"
#include "table_machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kelvaror::backtest;

namespace {

// One letter per spin, '|' after a spin that brings the player back to a fresh reset:
// w watched, s selected, 0 zero reset, L/H advice from a pair, C shortcut advice, A spin
// again, + - z a shot won, lost, lost to zero.
char letter(Step step) {
    constexpr char kLetters[] = "ws0LHCA+-z"; // in the order of Step
    // `sizeof` counts the closing null, so 11 - 1 = 10 letters must match `BetZero` + 1. This
    // checks the number of letters; their order has to be kept in step with the enum by hand.
    static_assert(sizeof kLetters - 1 == static_cast<std::size_t>(Step::BetZero) + 1);
    return kLetters[static_cast<std::size_t>(step)];
}

// A template, so that both players are driven by the same loop; each needs `feed`, returning an
// `Outcome`, and `closeSession`.
template <class Player> std::string play(Player& player, const std::vector<int>& spins) {
    std::string trace;
    for (int spin : spins) {
        const Outcome o = player.feed(spin);
        trace += letter(o.step);
        if (o.cycleEnd)
            trace += '|';
    }
    // Must come before the tally is read: the hand cases check `unfinished`, which depends on the
    // input having ended.
    player.closeSession();
    return trace;
}

std::string withoutSpaces(std::string s) {
    std::erase(s, ' ');
    return s;
}

struct Case {
    const char* name;
    // Spins watched, then shots played: `{0, 2}` goes straight to selecting and bets twice, `{5,
    // 7}` watches five and bets seven times. The traces for `{}` show three and five.
    Protocol protocol;
    std::vector<int> spins;
    const char* trace; // worked out by hand; spaces are for reading only
    // 1 when the spins stop inside a cycle, 0 when the trace ends in '|'.
    std::uint64_t unfinished;
};

// Pairs: 7+5 = 12 two odds -> 1-18; 17+19 = 36 -> 19-36; 33+35 = 68 folds to 32 -> 19-36;
// odd with even, or two evens other than 2+2, -> spin again; 2+2 = 4 -> 1-18.
const Case kCases[] = {
    {"PairAdvisesLowAllShotsWon", {}, {9, 9, 9, 7, 5, 1, 2, 3, 4, 18}, "www sL +++++|", 0},
    {"ZeroWhileWatchingIsJustWatched", {}, {0, 0, 0, 17, 19, 19, 0, 1, 36, 20}, "www sH +z-++|", 0},
    {"ZeroBeforeTheAdviceRestartsTheCycle",
     {},
     {1, 1, 1, 7, 0, 2, 2, 2, 3, 3, 18, 19, 0, 18, 1},
     "www s0| www sL +-z++|",
     0},
    {"ZeroFirstAfterWatchingResetsToo", {}, {4, 4, 4, 0, 5, 5, 5}, "www 0| www", 1},
    {"ZeroDuringTheShotsIsALostShot",
     {},
     {5, 5, 5, 30, 0, 0, 25, 1, 36, 0, 1, 2},
     "www C zz+-+| www",
     1},
    {"ShortcutOverridesASelectedNumber",
     {},
     {1, 2, 3, 7, 36, 19, 18, 0, 36, 27},
     "www sC +-z++|",
     0},
    {"OddShortcutsNeverPair",
     {},
     {1, 2, 3, 25, 1, 1, 1, 1, 1, 9, 9, 9, 1, 27},
     "www C-----| www sC",
     1},
    {"SpinAgainResetsAndWatchesAgain",
     {},
     {1, 1, 1, 1, 2, 3, 3, 3, 4, 6, 3, 3, 3, 2, 2, 1},
     "www sA| www sA| www sL+",
     1},
    {"EvensFoldButStillSpinAgain", {}, {8, 8, 8, 24, 24, 33, 33, 33, 33, 35}, "www sA| www sH", 1},
    {"SameNumberTwiceIsAPair", {}, {3, 3, 3, 7, 7, 19, 20, 21, 22, 23}, "www sL -----|", 0},
    {"InputEndsMidWatch", {}, {0, 1}, "ww", 1},
    {"NoWatching", {0, 2}, {25, 19, 20, 0, 3, 5, 19, 4}, "C ++| 0| sL -+|", 0},
    {"LongerWatchMoreShots",
     {5, 7},
     {1, 2, 3, 4, 5, 29, 31, 19, 20, 21, 22, 23, 24, 25},
     "wwwww sH +++++++|",
     0},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Hand : public ::testing::TestWithParam<Case> {};

// Each player is held to the hand-worked trace, not just to the other, so a mistake they share
// still shows.
TEST_P(Hand, BothPlayersFollowTheWindowAsWorkedOut) {
    const Case& c = GetParam();
    TableMachine table(c.protocol);
    EnginePlayer engine(c.protocol);
    const std::string expected = withoutSpaces(c.trace);
    EXPECT_EQ(play(table, c.spins), expected);
    EXPECT_EQ(play(engine, c.spins), expected);
    // With the tallies equal, the checks below on `table` hold for `engine` too.
    EXPECT_EQ(table.tally(), engine.tally());
    EXPECT_EQ(table.tally().unfinished, c.unfinished);
    EXPECT_EQ(table.tally().spins, c.spins.size());
}

// The case names become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Protocol, Hand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tally, CountsEachPhaseAndEvent) {
    TableMachine player({});
    // Played as www s 0| www s H +z-++| www s A|, with the letters of the hand cases.
    for (int spin : {0, 0, 0, 7, 0, 1, 1, 1, 17, 19, 19, 0, 1, 36, 20, 2, 2, 2, 1, 2})
        player.feed(spin);
    const Tally& t = player.tally();
    EXPECT_EQ(t.spins, 20u);
    // Watched, clicked and bet spins split the total between them: 9 + 6 + 5 = 20.
    EXPECT_EQ(t.watched, 9u);
    // Two selections in each of three cycles: 7 and 0, 17 and 19, 1 and 2. The zero that resets is
    // counted here as well.
    EXPECT_EQ(t.clicked, 6u);
    EXPECT_EQ(t.betSpins, 5u);
    EXPECT_EQ(t.zeroResets, 1u);
    EXPECT_EQ(t.adviceHigh, 1u);
    EXPECT_EQ(t.adviceSpinAgain, 1u);
    // A zero reset, a finished round of shots and a spin-again each end a cycle.
    EXPECT_EQ(t.cycles, 3u);
    EXPECT_EQ(t.wins, 3u);
    EXPECT_EQ(t.losses, 1u);
    EXPECT_EQ(t.zeroBets, 1u);
}

// Shots from the hand cases settled by hand: + z - + + is 3 won, 1 lost, 1 lost to zero.
struct Settling {
    const char* name;
    Stakes stakes;
    // In units, not stakes. With stake 0.1 and la partage: staked 5 * 0.1 = 0.5, net (3 - 1 - 0.5)
    // * 0.1 = 0.15.
    double staked, net;
};

void PrintTo(const Settling& s, std::ostream* os) {
    *os << s.name;
}

class Settle : public ::testing::TestWithParam<Settling> {};

TEST_P(Settle, ZeroCostsTheStakeOrHalfWithLaPartage) {
    const Settling& s = GetParam();
    // Only the three shot counts are set, so the amount staked has to follow from them.
    Tally t;
    t.wins = 3;
    t.losses = 1;
    t.zeroBets = 1;
    const Returns r = settle(t, s.stakes);
    EXPECT_DOUBLE_EQ(r.staked, s.staked);
    EXPECT_DOUBLE_EQ(r.net, s.net);
    ASSERT_TRUE(r.mean);
    // Return per unit staked, so the size of the stake cancels out: 1 / 5 for both cases without
    // la partage.
    EXPECT_DOUBLE_EQ(*r.mean, s.net / s.staked);
    // From the wheel, not from the tally: 18 wins, 18 losses and one zero give -1/37, and a zero
    // that costs half gives -1/74.
    EXPECT_DOUBLE_EQ(r.houseEdge, s.stakes.laPartage ? -1.0 / 74 : -1.0 / 37);
}

INSTANTIATE_TEST_SUITE_P(Protocol, Settle,
                         ::testing::Values(Settling{"Plain", {1.0, false}, 5, 1},
                                           Settling{"LaPartage", {1.0, true}, 5, 1.5},
                                           Settling{"StakeScales", {2.5, false}, 12.5, 2.5},
                                           Settling{"StakeAndLaPartage", {0.1, true}, 0.5, 0.15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settle, IntervalIsTheNormalOneOnPerShotReturns) {
    // Exactly the fair wheel's proportions: mean -1/37, variance 1 - 1/37^2 (population).
    Tally t;
    t.wins = 18000;
    t.losses = 18000;
    t.zeroBets = 1000;
    const Returns r = settle(t, {});
    const double n = 37000;
    const double m = -1.0 / 37;
    // Each return is +1 or -1, so the mean square is 1 and the population variance is 1 - m^2; n /
    // (n - 1) turns it into the sample variance.
    const double sampleVariance = (1 - m * m) * n / (n - 1);
    const double half = 1.959963984540054 * std::sqrt(sampleVariance / n);
    // The optionals are dereferenced below, so an empty one has to stop the test here.
    ASSERT_TRUE(r.mean && r.low95 && r.high95);
    EXPECT_NEAR(*r.mean, m, 1e-15);
    EXPECT_NEAR(*r.low95, m - half, 1e-12);
    EXPECT_NEAR(*r.high95, m + half, 1e-12);
}

TEST(Settle, NoBetsNoReturnAndOneBetNoInterval) {
    Tally none;
    EXPECT_FALSE(settle(none, {}).mean);
    Tally one;
    one.wins = 1;
    const Returns r = settle(one, {});
    EXPECT_EQ(r.mean, 1.0);
    // One return has no sample variance, since n - 1 is 0, but its mean is still known.
    EXPECT_FALSE(r.low95);
}

} // namespace
