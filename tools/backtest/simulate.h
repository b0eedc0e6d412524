#pragma once

#include "protocol.h"

#include <cstdint>
#include <functional>

namespace kelvaror::backtest {

// Simulated spins come in blocks of this many; each block is an independent session that
// starts at a fresh reset and draws from its own stream derived from (seed, block index).
// Blocks are handed out to threads, and their integer tallies summed, so the result is the
// same whatever the number of threads.
inline constexpr std::uint64_t kBlockSpins = std::uint64_t{1} << 22;

struct Simulation {
    std::uint64_t spins = 0;
    std::uint64_t seed = 0;
    unsigned threads = 1;
    Protocol protocol;
};

// One block: `count` spins of the stream (seed, block), played from a fresh reset.
Tally simulateBlock(const TableMachine& machine, std::uint64_t seed, std::uint64_t block,
                    std::uint64_t count);

// Called now and then from the calling thread with the number of spins done so far.
using Progress = std::function<void(std::uint64_t done)>;

Tally simulate(const Simulation& simulation, const Progress& progress = {});

} // namespace kelvaror::backtest
