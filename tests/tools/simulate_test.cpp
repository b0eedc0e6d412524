#include "simulate.h"
#include "wheel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace kelvaror::backtest;

namespace {

TEST(Generator, Xoshiro256ssKnownAnswers) {
    // splitmix64 from seed 0, and xoshiro256** from the state {1, 2, 3, 4}.
    SplitMix64 sm(0);
    EXPECT_EQ(sm.next(), 0xE220A8397B1DCDAFu);
    Xoshiro256ss x(std::array<std::uint64_t, 4>{1, 2, 3, 4});
    EXPECT_EQ(x(), 11520u);
    EXPECT_EQ(x(), 0u);
    EXPECT_EQ(x(), 1509978240u);
    EXPECT_EQ(x(), 1215971899390074240u);
}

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
    for (int i = 0; i < kSpins; ++i)
        ++seen.at(static_cast<std::size_t>(wheel.spin()));
    const double expected = kSpins / 37.0;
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

TEST(Simulation, TallyDoesNotDependOnTheThreadCount) {
    // Three and a half blocks, so threads get uneven shares and a short last block.
    Simulation sim{3 * kBlockSpins + kBlockSpins / 2 + 1, 42, 1, {}};
    const Tally one = simulate(sim);
    EXPECT_EQ(one.spins, sim.spins);
    for (unsigned threads : {2u, 3u, 4u, 16u}) {
        sim.threads = threads;
        EXPECT_EQ(simulate(sim), one) << threads << " threads";
    }
}

TEST(Simulation, EachBlockIsAnIndependentSessionFromAFreshReset) {
    const Simulation sim{2 * kBlockSpins + 3, 9, 2, {}};
    const TableMachine machine(sim.protocol);
    Tally blocks;
    blocks += simulateBlock(machine, sim.seed, 0, kBlockSpins);
    blocks += simulateBlock(machine, sim.seed, 1, kBlockSpins);
    blocks += simulateBlock(machine, sim.seed, 2, 3);
    EXPECT_EQ(simulate(sim), blocks);

    // A block played through the one-spin-at-a-time wheel and player gives the same.
    TableMachine player(sim.protocol);
    Wheel wheel(sim.seed, 1);
    for (std::uint64_t i = 0; i < kBlockSpins; ++i)
        player.feed(wheel.spin());
    player.closeSession();
    EXPECT_EQ(player.tally(), simulateBlock(machine, sim.seed, 1, kBlockSpins));
}

TEST(Simulation, ShortAndOddBlocksTakeTheWheelsSpinsInOrder) {
    // The hot loop takes two spins a draw; an odd count must stop half-way through a draw.
    const TableMachine machine(Protocol{});
    for (std::uint64_t count : {1u, 2u, 3u, 8u, 9u, 1001u}) {
        TableMachine player(Protocol{});
        Wheel wheel(11, 4);
        for (std::uint64_t i = 0; i < count; ++i)
            player.feed(wheel.spin());
        player.closeSession();
        EXPECT_EQ(simulateBlock(machine, 11, 4, count), player.tally()) << count << " spins";
    }
}

TEST(Simulation, ProgressEndsAtTheTotal) {
    std::uint64_t last = 0;
    simulate({kBlockSpins + 5, 1, 2, {}}, [&](std::uint64_t done) {
        EXPECT_GE(done, last);
        last = done;
    });
    EXPECT_EQ(last, kBlockSpins + 5);
}

} // namespace
