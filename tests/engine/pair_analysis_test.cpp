// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "advice_engine.h"
#include "numbers.h"
#include "pair_analysis.h"
#include "recording_window.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace kelvaror;

namespace {

// Checks how two roulette numbers become a folded sum and a betting advice, once as a pure
// function and once through the engine. A table of worked pairs goes down both paths, and a count
// over the paired numbers guards the combinations the table leaves out. Further tests pin the odd
// and even sets and the latch that blocks a repeated analysis. The engine writes into the state
// and window each test owns, so both are read back after the click.
struct PairCase {
    int first, second, folded;
    Advice advice;
};

// Each sentence starts with a space because the caption is the time followed directly by it.
const char* sentenceOf(Advice a) {
    switch (a) {
    case Advice::SpinAgain:
        return " Please Spin Again The Roulette Without Betting!!!";
    case Advice::BetLow:
        return " Please Bet For 5 Shots...From 1 To 18!!!";
    case Advice::BetHigh:
        return " Please Bet For 5 Shots...From 19 To 36!!!";
    }
    return "";
}

class PairTable : public ::testing::TestWithParam<PairCase> {};

// Drives the full analysis handler on a prepared state, so the table checks the stored
// folded sum, the latch and the message as well as the pure decision.
TEST_P(PairTable, AnalysisStoresFoldedSumAndAdvises) {
    const PairCase c = GetParam();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(analysePair(c.first, c.second), (PairVerdict{c.folded, c.advice}));

    AdviceState state;
    state.NUMERO1 = c.first;
    state.NUMERO2 = c.second;
    RecordingWindow window;
    AdviceEngine engine(window, state);
    engine.AnalisiClick(nullptr);

    EXPECT_EQ(state.RISULTATO, c.folded);
    EXPECT_EQ(state.TEST, 1);
    EXPECT_EQ(state.NUMERO1, c.first);
    EXPECT_EQ(state.NUMERO2, c.second);
    EXPECT_EQ(window.caption, std::string("Time: 21:05:07") + sentenceOf(c.advice));
    // Comparing both pointers as equalities also proves that SpinAgain shows neither of them.
    EXPECT_EQ(window.visible.count("Tmanoqui1") == 1, c.advice == Advice::BetLow);
    EXPECT_EQ(window.visible.count("Tmanoqui2") == 1, c.advice == Advice::BetHigh);
}

// Sums above 36 lose 36: 19+19 = 38 folds to 2, while 17+19 = 36 stays. The rows 1,17 and 1,19 sit
// on either side of the low and high halves. A low sum is not enough for a bet: 28+26 folds to 18
// and still spins again.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairTable,
    ::testing::Values(PairCase{1, 3, 4, Advice::BetLow}, PairCase{3, 1, 4, Advice::BetLow},
                      PairCase{1, 1, 2, Advice::BetLow}, PairCase{5, 7, 12, Advice::BetLow},
                      PairCase{1, 17, 18, Advice::BetLow}, PairCase{1, 19, 20, Advice::BetHigh},
                      PairCase{17, 19, 36, Advice::BetHigh}, PairCase{35, 1, 36, Advice::BetHigh},
                      PairCase{19, 19, 2, Advice::BetLow}, PairCase{3, 35, 2, Advice::BetLow},
                      PairCase{23, 31, 18, Advice::BetLow}, PairCase{21, 35, 20, Advice::BetHigh},
                      PairCase{29, 31, 24, Advice::BetHigh}, PairCase{35, 35, 34, Advice::BetHigh},
                      PairCase{1, 2, 3, Advice::SpinAgain}, PairCase{2, 1, 3, Advice::SpinAgain},
                      PairCase{8, 1, 9, Advice::SpinAgain}, PairCase{24, 35, 23, Advice::SpinAgain},
                      PairCase{4, 4, 8, Advice::SpinAgain}, PairCase{2, 4, 6, Advice::SpinAgain},
                      PairCase{4, 2, 6, Advice::SpinAgain}, PairCase{28, 26, 18, Advice::SpinAgain},
                      PairCase{2, 2, 4, Advice::BetLow}, PairCase{25, 2, 27, Advice::BetHigh}));

TEST(PairAnalysis, CensusOverAllOrderedPairsAndSymmetry) {
    std::map<Advice, int> count;
    for (int a = 1; a <= 36; ++a) {
        for (int b = 1; b <= 36; ++b) {
            // The 30 paired numbers give 30 x 30 = 900 ordered pairs, which the three counts below
            // must add up to.
            if (groupOf(a) != Group::Paired || groupOf(b) != Group::Paired)
                continue;
            const PairVerdict v = analysePair(a, b);
            ++count[v.advice];
            EXPECT_EQ(v, analysePair(b, a)) << a << "," << b;
            EXPECT_GE(v.foldedSum, 1);
            EXPECT_LE(v.foldedSum, 36);
        }
    }
    // The 131 + 126 = 257 bets are one more than the 16 x 16 = 256 pairs the odd set can form; the
    // table's 2,2 row is a bet without an odd-set number.
    EXPECT_EQ(count[Advice::SpinAgain], 643);
    EXPECT_EQ(count[Advice::BetLow], 131);
    EXPECT_EQ(count[Advice::BetHigh], 126);
}

// Zero and the odd shortcut numbers belong to neither set, the even shortcut numbers to the
// even one, and nothing off the table to any; that leaves 16 odd numbers (not 18) and 18 even.
TEST(PairAnalysis, AnalysisSetMembers) {
    struct Member {
        int number;
        bool odd, even;
    };
    const Member members[] = {
        {0, false, false},  {1, true, false},   {2, false, true},   {23, true, false},
        {24, false, true},  {25, false, false}, {26, false, true},  {27, false, false},
        {29, true, false},  {30, false, true},  {35, true, false},  {36, false, true},
        {37, false, false}, {38, false, false}, {-1, false, false}, {-2, false, false},
    };
    for (const Member& m : members) {
        EXPECT_EQ(inAnalysisOddSet(m.number), m.odd) << m.number;
        EXPECT_EQ(inAnalysisEvenSet(m.number), m.even) << m.number;
    }
    int odd = 0, even = 0;
    // The range runs past both ends of the table, so a wrongly accepted outside number raises a
    // total.
    for (int n = -40; n <= 80; ++n) {
        odd += inAnalysisOddSet(n);
        even += inAnalysisEvenSet(n);
    }
    EXPECT_EQ(odd, 16);
    EXPECT_EQ(even, 18);
}

TEST(PairAnalysis, LatchedAnalysisChangesNothing) {
    // The table gives 12 for 5 and 7, so a rerun would overwrite the 11.
    AdviceState state{5, 7, 11, 1};
    RecordingWindow window;
    AdviceEngine engine(window, state);
    engine.AnalisiClick(nullptr);
    EXPECT_EQ(state, (AdviceState{5, 7, 11, 1}));
    // An empty log also rules out calls that would leave the screen looking the same.
    EXPECT_TRUE(window.ops.empty());
}

} // namespace
