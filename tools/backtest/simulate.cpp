#include "simulate.h"

#include "wheel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kelvaror::backtest {

Tally simulateBlock(const TableMachine& machine, std::uint64_t seed, std::uint64_t block,
                    std::uint64_t count) {
    // Counting transitions rather than outcomes keeps the loop to one load and one increment
    // per spin; the outcomes are added up once, at the end.
    std::vector<std::uint64_t> counts(machine.transitionCount());
    std::uint64_t* const hits = counts.data();
    const std::uint32_t* const next = machine.nextRows();
    Xoshiro256ss rng = Wheel::streamFor(seed, block);
    std::uint32_t row = 0;
    std::uint64_t left = count;
    auto play = [&](std::uint32_t half) {
        const int pocket = Wheel::pocket(half);
        if (pocket < 0) [[unlikely]]
            return;
        const std::uint32_t i = row + static_cast<std::uint32_t>(pocket);
        ++hits[i];
        row = next[i];
        --left;
    };
    while (left >= 2) {
        const std::uint64_t draw = rng();
        play(static_cast<std::uint32_t>(draw));
        play(static_cast<std::uint32_t>(draw >> 32));
    }
    // The last spin or two, half by half as Wheel::spin takes them.
    while (left > 0) {
        const std::uint64_t draw = rng();
        play(static_cast<std::uint32_t>(draw));
        if (left > 0)
            play(static_cast<std::uint32_t>(draw >> 32));
    }
    Tally tally;
    machine.addCounts(hits, row, tally);
    return tally;
}

Tally simulate(const Simulation& sim, const Progress& progress) {
    const TableMachine machine(sim.protocol);
    const std::uint64_t blocks = (sim.spins + kBlockSpins - 1) / kBlockSpins;
    const auto workers =
        static_cast<unsigned>(std::min<std::uint64_t>(std::max(sim.threads, 1u), blocks));

    std::atomic<std::uint64_t> nextBlock{0};
    std::atomic<std::uint64_t> done{0};
    std::vector<Tally> tallies(workers);
    std::vector<std::exception_ptr> errors(workers);
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = workers;

    auto work = [&](unsigned w) {
        try {
            for (std::uint64_t b; (b = nextBlock.fetch_add(1)) < blocks;) {
                const std::uint64_t first = b * kBlockSpins;
                const std::uint64_t count = std::min(kBlockSpins, sim.spins - first);
                tallies[w] += simulateBlock(machine, sim.seed, b, count);
                done.fetch_add(count, std::memory_order_relaxed);
            }
        } catch (...) {
            errors[w] = std::current_exception();
            nextBlock.store(blocks); // the others stop at their next block
        }
        const std::lock_guard lock(mutex);
        --running;
        finished.notify_one();
    };

    {
        std::vector<std::jthread> threads;
        threads.reserve(workers);
        for (unsigned w = 0; w < workers; ++w)
            threads.emplace_back(work, w);
        std::unique_lock lock(mutex);
        while (
            !finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; }))
            if (progress) {
                lock.unlock();
                progress(done.load(std::memory_order_relaxed));
                lock.lock();
            }
    }
    for (const auto& error : errors)
        if (error)
            std::rethrow_exception(error);
    if (progress)
        progress(done.load());
    Tally total;
    for (const Tally& t : tallies)
        total += t;
    return total;
}

} // namespace kelvaror::backtest
