#include "engine_player.h"
#include "protocol.h"
#include "simulate.h"
#include "wheel.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelvaror::backtest;

namespace {

// The fast player against the player on the real engine, spin by spin, over the wheel's own
// stream. Ten seeds of a million spins each: ten million spins compared, in shards that ctest
// can run side by side.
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
    // The hot loop draws the same stream two halves at a time: it must land on the same tally.
    EXPECT_EQ(simulateBlock(table, seed, 0, spins), engine.tally());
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

} // namespace
