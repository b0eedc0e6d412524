// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: kelvaror-backtest's command-line parser. The input is the arguments,
// each ended by a NUL byte (the last one may go without). The parser either refuses with a
// UsageError that says why, or gives options inside the limits the help states; anything
// else thrown escapes and fails the run.

#include "cli.h"
#include "simulate.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace kelvaror::backtest;

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "command line: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        args.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    Options o;
    try {
        o = parseOptions(args);
    } catch (const UsageError& e) {
        if (std::string_view(e.what()).empty())
            broken("a refusal that does not say why");
        return 0;
    }
    if (o.help || o.version) // each answers alone, with no spins to read
        return 0;
    if (o.spinsFile.has_value() == o.simulate.has_value())
        broken("not exactly one source of spins");
    if (o.spinsFile && o.spinsFile->empty())
        broken("an empty spins file name");
    if (o.simulate && (*o.simulate < 1 || *o.simulate > kMaxSimulatedSpins))
        broken("a spin count outside its limits");
    if (o.threads < 1 || o.threads > kMaxThreads)
        broken("a thread count outside its limits");
    if (!isPlayable(o.protocol))
        broken("a protocol outside its limits");
    if (!(o.stakes.stake >= kMinStake && o.stakes.stake <= kMaxStake))
        broken("a stake outside its limits");
    return 0;
}
