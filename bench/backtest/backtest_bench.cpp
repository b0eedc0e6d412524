// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Simulated spins per second against two loops in the same run: the bare generator (the
// simulation's own xoshiro256** and bounded mapping, summing the numbers, nothing else) and
// std::mt19937_64 with std::uniform_int_distribution; one thread, then two; then a long simulation
// whose 95 % interval must contain the house edge. Exits 1 if it does not.
//
// Usage: backtest_bench [spins for the timings, default 400000000] [spins for the long run,
//        default 4000000000]

#include "block_player.h"
#include "report.h"
#include "simulate.h"
#include "wheel.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace kelvaror::backtest;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::uint64_t argument(int argc, char** argv, int i, std::uint64_t fallback) {
    return argc > i ? std::strtoull(argv[i], nullptr, 10) : fallback;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Rate {
    double perSecond = 0; // spins per wall-clock second
    double coresBusy = 0; // CPU seconds per wall-clock second
    double perCpuSecond() const { return perSecond / coresBusy; }
};

struct Loop {
    std::uint64_t spins;
    std::function<void()> run;
};

// Best of three rounds, the loops taking turns within each round, so a neighbour's burst on
// the shared cores neither decides a figure nor falls on one loop only. The CPU time shows
// how many cores a run kept busy, whatever else the machine was doing.
std::vector<Rate> measure(const std::vector<Loop>& loops) {
    std::vector<Rate> best(loops.size());
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < loops.size(); ++i) {
            const Loop& loop = loops[i];
            const auto start = Clock::now();
            const double cpuStart = processCpuSeconds();
            loop.run();
            const double wall = secondsSince(start);
            const Rate rate{static_cast<double>(loop.spins) / wall,
                            (processCpuSeconds() - cpuStart) / wall};
            if (rate.perSecond > best[i].perSecond)
                best[i] = rate;
        }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const std::uint64_t spins = argument(argc, argv, 1, 400'000'000);
    const std::uint64_t longSpins = argument(argc, argv, 2, 4'000'000'000);
    std::printf("build type %s, %u hardware threads\n", KELVAROR_BUILD_TYPE,
                std::thread::hardware_concurrency());

    std::uint64_t sink = 0;
    auto simulation = [&](unsigned threads, std::size_t sideBySide) {
        return [&, threads, sideBySide] {
            Simulation sim{spins, 1, threads, {}};
            sim.sideBySide = sideBySide;
            sink += simulate(sim).wins;
        };
    };
    std::vector<Loop> loops;
    // The floor of any simulation on this wheel: draw, map, use the number. Of the ways tried
    // to write it, this was the fastest.
    loops.push_back({spins, [&] {
                         Xoshiro256ss stream = Wheel::streamFor(1, 0);
                         std::uint64_t sum = 0;
                         std::uint64_t left = spins;
                         auto take = [&](std::uint32_t half) {
                             const std::uint64_t product = Wheel::product(half);
                             if (Wheel::rejects(product)) [[unlikely]]
                                 return;
                             sum += Wheel::pocketOf(product);
                             --left;
                         };
                         while (left >= 2) {
                             const std::uint64_t drawn = stream();
                             take(static_cast<std::uint32_t>(drawn));
                             take(static_cast<std::uint32_t>(drawn >> 32));
                         }
                         sink += sum;
                     }});
    const std::uint64_t referenceSpins = spins / 4;
    loops.push_back({referenceSpins, [&] {
                         std::mt19937_64 engine(1);
                         std::uniform_int_distribution<int> wheel(0, 36);
                         std::uint64_t lowWins = 0;
                         for (std::uint64_t i = 0; i < referenceSpins; ++i)
                             lowWins += static_cast<unsigned>(wheel(engine) - 1) < 18u;
                         sink += lowWins;
                     }});
    for (std::size_t sideBySide = 1; sideBySide <= BlockPlayer::kMaxSideBySide; ++sideBySide)
        loops.push_back({spins, simulation(1, sideBySide)});
    loops.push_back({spins, simulation(2, kSideBySide)});
    // What --plot adds: the net at the checkpoints.
    loops.push_back({spins, [&] {
                         Checkpoints checkpoints(spins);
                         Simulation sim{spins, 1, 1, {}};
                         sim.checkpoints = &checkpoints;
                         sink += simulate(sim).wins + checkpoints.running().back().bets;
                     }});
    const std::vector<Rate> rates = measure(loops);

    const Rate generator = rates[0];
    const Rate reference = rates[1];
    const Rate one = rates[1 + kSideBySide];
    const Rate two = rates[rates.size() - 2];
    const Rate plotted = rates.back();
    std::printf("generator loop (xoshiro256**, two halves a draw, one thread): %.1f M spins/s\n",
                generator.perSecond / 1e6);
    std::printf("reference loop (mt19937_64, uniform_int_distribution, one thread): %.1f M "
                "spins/s\n",
                reference.perSecond / 1e6);
    std::printf("backtest simulation, 1 thread : %.1f M spins/s  (%.2f x generator loop, %.2f x "
                "reference, %.2f cores busy)\n",
                one.perSecond / 1e6, one.perSecond / generator.perSecond,
                one.perSecond / reference.perSecond, one.coresBusy);
    // On a crowded machine the wall-clock rates above fall with the share of the cores this
    // process gets; spins per CPU second do not.
    std::printf("per CPU second: generator %.1f M, reference %.1f M, backtest %.1f M spins "
                "(%.2f x generator loop)\n",
                generator.perCpuSecond() / 1e6, reference.perCpuSecond() / 1e6,
                one.perCpuSecond() / 1e6, one.perCpuSecond() / generator.perCpuSecond());
    std::printf("blocks side by side in 1 thread (x generator loop):");
    for (std::size_t sideBySide = 1; sideBySide <= BlockPlayer::kMaxSideBySide; ++sideBySide) {
        const Rate rate = rates[1 + sideBySide];
        std::printf("  %zu%s %.1f M (%.2f x)", sideBySide, sideBySide == kSideBySide ? "*" : "",
                    rate.perSecond / 1e6, rate.perSecond / generator.perSecond);
    }
    std::printf("\nbacktest simulation, 2 threads: %.1f M spins/s  (%.2f x reference, %.2f x one "
                "thread, %.2f cores busy)\n",
                two.perSecond / 1e6, two.perSecond / reference.perSecond,
                two.perSecond / one.perSecond, two.coresBusy);
    std::printf("backtest simulation with the checkpoints of --plot, 1 thread: %.1f M spins/s  "
                "(%.2f x generator loop, %.2f x without them)\n",
                plotted.perSecond / 1e6, plotted.perSecond / generator.perSecond,
                plotted.perSecond / one.perSecond);
    std::printf("(checksum %llu)\n", static_cast<unsigned long long>(sink));

    // The long run: advice or not, every even-money shot on a fair wheel returns -1/37.
    const auto start = Clock::now();
    const Tally t = simulate({longSpins, 2026, 2, {}});
    const double elapsed = secondsSince(start);
    bool held = true;
    for (const bool laPartage : {false, true}) {
        const Returns r = settle(t, {1.0, laPartage});
        const bool inside = *r.low95 <= r.houseEdge && r.houseEdge <= *r.high95;
        held = held && inside;
        std::printf("long run%s: %llu spins, %llu bets, return %+.4f %% (95 %% CI %+.4f %% to "
                    "%+.4f %%), house edge %+.4f %%: %s\n",
                    laPartage ? " (la partage)" : "", static_cast<unsigned long long>(t.spins),
                    static_cast<unsigned long long>(t.bets()), 100 * *r.mean, 100 * *r.low95,
                    100 * *r.high95, 100 * r.houseEdge, inside ? "inside" : "OUTSIDE");
    }
    std::printf("long run took %.2f s\n", elapsed);
    return held ? 0 : 1;
}
