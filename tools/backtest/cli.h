// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plot.h"
#include "protocol.h"
#include "report.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvaror::backtest {

inline constexpr int kExitInputError = 1;
inline constexpr int kExitUsage = 2;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::optional<std::string> spinsFile; // "-" for standard input
    std::optional<std::uint64_t> simulate;
    std::uint64_t seed = 1;
    unsigned threads = 1;
    Protocol protocol;
    Stakes stakes;
    bool json = false;
    bool progress = true;
    bool help = false;
    bool version = false;
    std::optional<std::string> plotFile;
};

inline constexpr unsigned kMaxThreads = 256;

// Throws UsageError with a message fit to print after the program's name.
Options parseOptions(std::span<const std::string_view> args);

// The whole tool, minus the process: `args` without the program name. Returns the exit code.
// `terminal` says whether `err` is a terminal, where a progress bar may be drawn.
// `plotWriter` draws --plot's picture; without one, --plot is refused.
int run(std::span<const std::string_view> args, std::FILE* standardInput, std::ostream& out,
        std::ostream& err, bool terminal, const PlotWriter& plotWriter = {});

// The --help text, with --plot where the build draws plots.
std::string usage(bool plotting);

} // namespace kelvaror::backtest
