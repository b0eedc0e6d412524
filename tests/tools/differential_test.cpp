// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "block_player.h"
#include "engine_player.h"
#include "table_machine.h"
#include "wheel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace kelvaror::backtest;

namespace {

// The fast players against the player on the real engine, spin by spin, over the wheel's own
// stream. The table is made by the engine's player from states it was put in; the engine's
// player here plays on from where it stands, so a state the table confuses with another shows. Ten
// seeds of a million spins each: ten million spins compared, in shards that ctest can run side by
// side.
constexpr std::uint64_t kSpinsPerSeed = 1'000'000;

void compareOn(std::uint64_t seed, Protocol protocol, std::uint64_t spins) {
    TableMachine table(protocol);
    EnginePlayer engine(protocol);
    Wheel wheel(seed, 0);
    for (std::uint64_t i = 0; i < spins; ++i) {
        const int spin = wheel.spin();
        const Outcome fast = table.feed(spin);
        const Outcome slow = engine.feed(spin);
        if (fast != slow) {
            FAIL() << "seed " << seed << ", spin #" << i << " (" << spin << "): table step "
                   << static_cast<int>(fast.step) << " end " << fast.cycleEnd << ", engine step "
                   << static_cast<int>(slow.step) << " end " << slow.cycleEnd;
        }
    }
    table.closeSession();
    engine.closeSession();
    EXPECT_EQ(table.tally(), engine.tally());
    // The simulation draws the same stream two halves at a time: it must land on the same tally.
    BlockPlayer block(table.table());
    block.play(seed, std::array{Block{0, spins}});
    EXPECT_EQ(block.tally(), engine.tally());
}

class Differential : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Differential, TableMachineMatchesTheEngineSpinBySpin) {
    compareOn(GetParam(), Protocol{}, kSpinsPerSeed);
}

INSTANTIATE_TEST_SUITE_P(TenMillionSpins, Differential, ::testing::Range<std::uint64_t>(1, 11));

struct OtherProtocol {
    int watched, shots;
};

void PrintTo(const OtherProtocol& p, std::ostream* os) {
    *os << "watch " << p.watched << ", shots " << p.shots;
}

class DifferentialProtocol : public ::testing::TestWithParam<OtherProtocol> {};

TEST_P(DifferentialProtocol, TableMachineMatchesTheEngine) {
    const auto [watched, shots] = GetParam();
    compareOn(99, Protocol{watched, shots}, 200'000);
}

INSTANTIATE_TEST_SUITE_P(Protocols, DifferentialProtocol,
                         ::testing::Values(OtherProtocol{0, 1}, OtherProtocol{0, 5},
                                           OtherProtocol{1, 1}, OtherProtocol{2, 9},
                                           OtherProtocol{7, 3}),
                         [](const auto& info) {
                             return "watch" + std::to_string(info.param.watched) + "shots" +
                                    std::to_string(info.param.shots);
                         });

// One state per situation the player can be in: W spins watched, nothing selected, each of
// the 30 paired numbers selected, each shot on either half. More would mean the table tells
// apart states that play alike (and grows out of the cache); fewer cannot play alike.
TEST(TransitionTable, HasOneStatePerSituationOfThePlayer) {
    for (const Protocol protocol : {Protocol{}, Protocol{0, 1}, Protocol{7, 3}, Protocol{2, 9}}) {
        const TransitionTable table(protocol);
        EXPECT_EQ(table.stateCount(), protocol.watched + 1 + 30 + 2 * protocol.shots)
            << "watch " << protocol.watched << ", shots " << protocol.shots;
        EXPECT_FALSE(table.midCycle(TransitionTable::kFresh));
    }
}

} // namespace
