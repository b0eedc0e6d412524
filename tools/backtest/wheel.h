// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace kelvaror::backtest {

// splitmix64: expands a seed into well-mixed words.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15u;
        return mix(state_);
    }
    static constexpr std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

// xoshiro256**: fast, small state, and the same sequence on every machine.
class Xoshiro256ss {
public:
    explicit Xoshiro256ss(SplitMix64 seeder) {
        for (auto& word : s_)
            word = seeder.next();
    }
    explicit Xoshiro256ss(const std::array<std::uint64_t, 4>& state) : s_(state) {}
    std::uint64_t operator()() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

private:
    static constexpr std::uint64_t rotl(std::uint64_t x, int k) {
        return (x << k) | (x >> (64 - k));
    }
    std::array<std::uint64_t, 4> s_;
};

// An unbiased European wheel. Each 64-bit draw is used as two 32-bit halves, low half first;
// a half becomes a number by Lemire's multiply-shift, and the few halves that would favour
// some numbers are rejected and skipped. Simulation blocks are seeded independently, so a
// block's spins depend only on (seed, block index).
class Wheel {
public:
    static constexpr std::uint32_t kPockets = 37;
    // 2^32 mod 37: products whose low half falls below this are rejected.
    static constexpr std::uint32_t kRejectBelow =
        static_cast<std::uint32_t>((std::uint64_t{1} << 32) % kPockets);

    static Xoshiro256ss streamFor(std::uint64_t seed, std::uint64_t block) {
        return Xoshiro256ss(SplitMix64(seed ^ SplitMix64::mix(block + 1)));
    }

    Wheel(std::uint64_t seed, std::uint64_t block) : rng_(streamFor(seed, block)) {}

    // The mapping in two steps, for loops that test and use the product apart: a half's
    // product, whether it is rejected, and the pocket it stands for if not.
    static std::uint64_t product(std::uint32_t half) { return std::uint64_t{half} * kPockets; }
    static bool rejects(std::uint64_t product) {
        return static_cast<std::uint32_t>(product) < kRejectBelow;
    }
    static std::uint32_t pocketOf(std::uint64_t product) {
        return static_cast<std::uint32_t>(product >> 32);
    }

    // Number of the pocket for one 32-bit half, or -1 when the half is rejected.
    static int pocket(std::uint32_t half) {
        const std::uint64_t p = product(half);
        return rejects(p) ? -1 : static_cast<int>(pocketOf(p));
    }

    int spin() {
        for (;;) {
            if (halvesLeft_ == 0) {
                buffer_ = rng_();
                halvesLeft_ = 2;
            }
            const auto half = static_cast<std::uint32_t>(buffer_);
            buffer_ >>= 32;
            --halvesLeft_;
            const int n = pocket(half);
            if (n >= 0)
                return n;
        }
    }

private:
    Xoshiro256ss rng_;
    std::uint64_t buffer_ = 0;
    int halvesLeft_ = 0;
};

} // namespace kelvaror::backtest
