// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: the spin reader, fed its input whole, a byte at a time and in chunks of
// sizes drawn from the input itself. Every way of cutting the same bytes must give the same
// spins or the same fault at the same place; a fault's message shows printable ASCII only and
// stays short however long the bad entry is (the reader holds constant memory).

#include "spin_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace kelvaror::backtest;

namespace {

struct Outcome {
    std::vector<std::uint8_t> spins;
    bool refused = false;
    std::uint64_t line = 0, column = 0;
    std::string message;
    bool operator==(const Outcome&) const = default;
};

// Chunk sizes: 0 gives the whole input at once, otherwise `next` draws them.
template <typename NextSize> Outcome read(std::string_view text, NextSize next) {
    SpinParser parser;
    Outcome o;
    try {
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t size = next();
            parser.feed(text.substr(at, size == 0 ? text.size() : size), o.spins);
            at += size == 0 ? text.size() : size;
        }
        parser.finish(o.spins);
    } catch (const InputError& e) {
        o.refused = true;
        o.line = e.line;
        o.column = e.column;
        o.message = e.what();
        o.spins.clear(); // what came before a fault is never reported
    }
    return o;
}

[[noreturn]] void broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "spin reader: %s: %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome whole = read(text, [] { return std::size_t{0}; });
    if (read(text, [] { return std::size_t{1}; }) != whole)
        broken("a byte at a time reads otherwise than the whole", whole.message);
    // Sizes from 1 to 4 and up to 300, drawn from a hash of the input so that a crash
    // repeats from its file alone.
    std::uint64_t state = 0xcbf29ce484222325u;
    for (const char c : text)
        state = (state ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    const auto draw = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::uint64_t r = state >> 33;
        return static_cast<std::size_t>(1 + r % ((r & 1) ? 4 : 300));
    };
    if (read(text, draw) != whole)
        broken("chunks of random sizes read otherwise than the whole", whole.message);

    for (const std::uint8_t spin : whole.spins)
        if (spin > 36)
            broken("a spin above 36", text);
    if (whole.refused) {
        if (whole.line < 1 || whole.column < 1 || whole.message.empty())
            broken("a fault without its place", whole.message);
        for (const char c : whole.message)
            if (c < 0x20 || c > 0x7e)
                broken("a message that is not printable ASCII", whole.message);
        // 32 shown bytes, each at worst a <U+10FFFF> or <0xFF>, and the words of the fault.
        if (whole.message.size() > 600)
            broken("a message that grows with the entry", whole.message);
    }
    return 0;
}
