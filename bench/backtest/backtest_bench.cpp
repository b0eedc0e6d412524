// Simulated spins per second, one thread and two, against std::mt19937_64 with
// std::uniform_int_distribution in the same run; then a long simulation whose 95 % interval
// must contain the house edge. Exits 1 if it does not.
//
// Usage: backtest_bench [spins for the timings, default 400000000] [spins for the long run,
//        default 4000000000]

#include "report.h"
#include "simulate.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <thread>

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
};

// Best of three, so a neighbour's burst on the shared cores does not decide the figure. The
// CPU time shows how many cores the run kept busy, whatever else the machine was doing.
template <class Run> Rate bestRate(std::uint64_t spins, Run run) {
    Rate best;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        const double cpuStart = processCpuSeconds();
        run();
        const double wall = secondsSince(start);
        const Rate rate{static_cast<double>(spins) / wall, (processCpuSeconds() - cpuStart) / wall};
        if (rate.perSecond > best.perSecond)
            best = rate;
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
    const std::uint64_t referenceSpins = spins / 4;
    const Rate reference = bestRate(referenceSpins, [&] {
        std::mt19937_64 engine(1);
        std::uniform_int_distribution<int> wheel(0, 36);
        std::uint64_t lowWins = 0;
        for (std::uint64_t i = 0; i < referenceSpins; ++i)
            lowWins += static_cast<unsigned>(wheel(engine) - 1) < 18u;
        sink += lowWins;
    });

    Tally kept;
    auto rateWith = [&](unsigned threads) {
        return bestRate(spins, [&] {
            kept = simulate({spins, 1, threads, {}});
            sink += kept.wins;
        });
    };
    const Rate one = rateWith(1);
    const Rate two = rateWith(2);

    std::printf("reference loop (mt19937_64, uniform_int_distribution, one thread): %.1f M "
                "spins/s\n",
                reference.perSecond / 1e6);
    std::printf("backtest simulation, 1 thread : %.1f M spins/s  (%.2f x reference, %.2f cores "
                "busy)\n",
                one.perSecond / 1e6, one.perSecond / reference.perSecond, one.coresBusy);
    // On a crowded machine the wall-clock rates above fall with the share of the cores this
    // process gets; spins per CPU second do not.
    std::printf("per CPU second: reference %.1f M, backtest %.1f M spins (%.2f x)\n",
                reference.perSecond / reference.coresBusy / 1e6,
                one.perSecond / one.coresBusy / 1e6,
                (one.perSecond / one.coresBusy) / (reference.perSecond / reference.coresBusy));
    std::printf("backtest simulation, 2 threads: %.1f M spins/s  (%.2f x reference, %.2f x one "
                "thread, %.2f cores busy)\n",
                two.perSecond / 1e6, two.perSecond / reference.perSecond,
                two.perSecond / one.perSecond, two.coresBusy);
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
