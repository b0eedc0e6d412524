// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulate.h"

#include "block_player.h"
#include "transition_table.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelvaror::backtest {

Tally simulate(const Simulation& sim, const Progress& progress) {
    if (sim.spins > kMaxSimulatedSpins)
        throw std::invalid_argument("kelvaror-backtest: too many spins to simulate");
    if (sim.sideBySide < 1 || sim.sideBySide > BlockPlayer::kMaxSideBySide)
        throw std::invalid_argument("kelvaror-backtest: blocks side by side out of range");
    // Pieces are added at the first checkpoint at or after their end, so the last checkpoint has
    // to sit at the last spin.
    if (sim.checkpoints && sim.checkpoints->spinAt(sim.checkpoints->size() - 1) != sim.spins)
        throw std::invalid_argument("kelvaror-backtest: checkpoints of another simulation");
    const std::size_t sideBySide =
        sim.checkpoints ? std::min(sim.sideBySide, BlockPlayer::kCounted) : sim.sideBySide;
    const TransitionTable table(sim.protocol);
    // Rounded up: 10,000,000 spins make 3 blocks, the last of 1,611,392 spins, and two side by
    // side make 2 groups. The sum cannot overflow, because kMaxSimulatedSpins leaves room for it.
    // No spins means no workers and an empty tally.
    const std::uint64_t blocks = (sim.spins + kBlockSpins - 1) / kBlockSpins;
    const std::uint64_t groups = (blocks + sideBySide - 1) / sideBySide;
    const auto workers =
        static_cast<unsigned>(std::min<std::uint64_t>(std::max(sim.threads, 1u), groups));

    std::atomic<std::uint64_t> nextBlock{0};
    std::atomic<std::uint64_t> done{0};
    std::vector<Tally> tallies(workers);
    std::vector<std::exception_ptr> errors(workers);
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = workers;

    auto work = [&](unsigned w) {
        try {
            BlockPlayer player(table);
            // fetch_add gives each group to one worker only; an index past the end stops the loop.
            for (std::uint64_t first; (first = nextBlock.fetch_add(sideBySide)) < blocks;) {
                std::vector<Block> group;
                for (std::uint64_t b = first; b < std::min(blocks, first + sideBySide); ++b)
                    group.push_back({b, std::min(kBlockSpins, sim.spins - b * kBlockSpins)});
                player.play(sim.seed, group, sim.checkpoints);
                for (const Block& block : group)
                    done.fetch_add(block.spins, std::memory_order_relaxed);
            }
            // Each worker writes only its own slot, and the slots are read after the threads have
            // joined, so they need no lock.
            tallies[w] = player.tally();
        } catch (...) {
            errors[w] = std::current_exception();
            nextBlock.store(blocks); // the others stop at their next group
        }
        // Changed under the mutex, so the waiting thread cannot miss the last notification.
        const std::lock_guard lock(mutex);
        --running;
        finished.notify_one();
    };

    {
        // Declared before the lock, so the lock is released first and the threads join at the end
        // of this scope.
        std::vector<std::jthread> threads;
        threads.reserve(workers);
        for (unsigned w = 0; w < workers; ++w)
            threads.emplace_back(work, w);
        std::unique_lock lock(mutex);
        // False after 100 ms with workers still running, which is the moment to report progress.
        while (
            !finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; }))
            if (progress) {
                // Released during the callback, so that a slow one does not hold up workers that
                // are finishing.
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
