// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "block_player.h"
#include "simulate.h"
#include "table_machine.h"
#include "wheel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace kelvaror::backtest;

namespace {

// Checks the simulation from the bottom up: the generators against known numbers, the mapping from
// random bits to pockets, and then whole runs. The rule behind most of the later tests is that a
// block's spins depend only on the seed and the block's index. Threads and side-by-side play may
// therefore change the speed but not the tally. `playedSpinBySpin` is the slow reference that the
// fast paths have to match, block by block.
TEST(Generator, Xoshiro256ssKnownAnswers) {
    // splitmix64 from seed 0, and xoshiro256** from the state {1, 2, 3, 4}.
    SplitMix64 sm(0);
    EXPECT_EQ(sm.next(), 0xE220A8397B1DCDAFu);
    Xoshiro256ss x(std::array<std::uint64_t, 4>{1, 2, 3, 4});
    EXPECT_EQ(x(), 11520u);
    // The first step leaves the second state word at 2 ^ (3 ^ 1) = 0, and the output is computed
    // from that word alone.
    EXPECT_EQ(x(), 0u);
    EXPECT_EQ(x(), 1509978240u);
    EXPECT_EQ(x(), 1215971899390074240u);
}

// The 32-bit value is multiplied by 37 and the high word is the pocket; -1 means rejected.
// Rejecting 7 low words leaves every pocket the same 116080197 values.
TEST(Generator, PocketsByMultiplyShiftWithRejection) {
    struct Half {
        std::uint32_t half;
        int pocket;
    };
    // 2^32 = 116080197 * 37 + 7: a product whose low word is below 7 is rejected.
    const Half table[] = {
        {0, -1},          // 0 * 37: low word 0
        {1, 0},           // 37
        {116080198, 1},   // 2^32 + 30
        {580400986, -1},  // 5 * 2^32 + 2: would favour 5
        {580400987, 5},   // 5 * 2^32 + 39
        {0xFFFFFFFFu, 36} // 37 * 2^32 - 37
    };
    for (const auto& [half, pocket] : table)
        EXPECT_EQ(Wheel::pocket(half), pocket) << half;
}

TEST(Generator, EveryPocketComesUpAsOftenAsExpected) {
    Wheel wheel(7, 0);
    constexpr int kSpins = 37 * 100'000;
    std::array<int, 37> seen{};
    // `at` throws on a pocket outside 0 to 36, a negative one included, since it turns into a huge
    // index.
    for (int i = 0; i < kSpins; ++i)
        ++seen.at(static_cast<std::size_t>(wheel.spin()));
    const double expected = kSpins / 37.0;
    // Binomial spread: 100000 expected gives a sigma of about 312, so each count may be off by
    // about 1560. The seed is fixed, so the outcome is the same on every run.
    const double sigma = std::sqrt(expected * (1 - 1 / 37.0));
    for (int n = 0; n < 37; ++n)
        EXPECT_NEAR(seen[n], expected, 5 * sigma) << "pocket " << n;
}

TEST(Simulation, SameSeedSameTallyDifferentSeedDifferentTally) {
    const Simulation a{1'000'000, 5, 1, {}};
    Simulation b = a;
    b.seed = 6;
    EXPECT_EQ(simulate(a), simulate(a));
    EXPECT_NE(simulate(a), simulate(b));
}

TEST(Simulation, TallyDoesNotDependOnThreadsOrBlocksSideBySide) {
    // Three and a half blocks, so threads get uneven shares and a short last block.
    Simulation sim{3 * kBlockSpins + kBlockSpins / 2 + 1, 42, 1, {}};
    // The reference run: one thread, one block at a time.
    sim.sideBySide = 1;
    const Tally one = simulate(sim);
    EXPECT_EQ(one.spins, sim.spins);
    // 16 threads are more than the four blocks, so some have no block to play.
    for (unsigned threads : {1u, 2u, 3u, 16u})
        for (std::size_t sideBySide = 1; sideBySide <= BlockPlayer::kMaxSideBySide; ++sideBySide) {
            sim.threads = threads;
            sim.sideBySide = sideBySide;
            EXPECT_EQ(simulate(sim), one)
                << threads << " threads, " << sideBySide << " side by side";
        }
}

// A block as the wheel and the one-spin player play it.
Tally playedSpinBySpin(const Protocol& protocol, std::uint64_t seed, const Block& block) {
    TableMachine player(protocol);
    // Seeded by block index, so a block can be replayed without playing the ones before it.
    Wheel wheel(seed, block.index);
    for (std::uint64_t i = 0; i < block.spins; ++i)
        player.feed(wheel.spin());
    // A cycle cut off by the end of the block has to be closed before the tally is read, or
    // `unfinished` would differ from the simulation's.
    player.closeSession();
    return player.tally();
}

TEST(Simulation, EachBlockIsAnIndependentSessionFromAFreshReset) {
    const Simulation sim{2 * kBlockSpins + 3, 9, 2, {}};
    Tally blocks;
    // Index, then number of spins. Each block is closed by itself, so a cycle cut off at a
    // boundary is not continued in the next one.
    for (const Block block : {Block{0, kBlockSpins}, Block{1, kBlockSpins}, Block{2, 3}})
        blocks += playedSpinBySpin(sim.protocol, sim.seed, block);
    EXPECT_EQ(simulate(sim), blocks);
}

TEST(BlockPlayer, PlaysEachBlocksSpinsInOrderWhateverGoesBesideIt) {
    // Blocks side by side stop drawing together at the shortest; the rest finish alone, and
    // an odd count stops half-way through a draw.
    const std::vector<std::vector<Block>> groups = {
        {{4, 1}},
        {{4, 2}},
        {{4, 3}},
        {{4, 1001}},
        {{4, 1001}, {5, 8}},
        {{5, 8}, {4, 1001}},
        {{6, 9}, {7, 0}, {8, 100'000}},
        {{4, 1001}, {5, 8}, {6, 9}, {7, 1}},
        {{9, 65'536}, {10, 65'537}, {11, 65'535}, {12, 70'000}},
    };
    const Protocol protocol;
    const TransitionTable table(protocol);
    for (const auto& group : groups) {
        // Every block is played alone and the tallies are added, so the sum knows nothing of the
        // grouping.
        Tally expected;
        for (const Block& block : group)
            expected += playedSpinBySpin(protocol, 11, block);
        // A new player for each group, so that its tally covers this group only.
        BlockPlayer player(table);
        player.play(11, group);
        EXPECT_EQ(player.tally(), expected) << group.size() << " side by side, first block "
                                            << group[0].index << " of " << group[0].spins;
    }
}

TEST(Simulation, RefusesWhatItCannotPlay) {
    EXPECT_THROW(simulate({kMaxSimulatedSpins + 1, 1, 1, {}}), std::invalid_argument);
    Simulation tooWide{10, 1, 1, {}};
    // One more than the widest setting that the tests above play.
    tooWide.sideBySide = BlockPlayer::kMaxSideBySide + 1;
    EXPECT_THROW(simulate(tooWide), std::invalid_argument);
}

TEST(Simulation, ProgressEndsAtTheTotal) {
    std::uint64_t last = 0;
    // Two threads play, yet the reported totals may not go back. `last` is a plain integer, so the
    // callback must not run on two threads at once.
    simulate({kBlockSpins + 5, 1, 2, {}}, [&](std::uint64_t done) {
        EXPECT_GE(done, last);
        last = done;
    });
    EXPECT_EQ(last, kBlockSpins + 5);
}

} // namespace
