// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli.h"
#include "plot_chart.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
#ifdef _WIN32
    // Spins are read byte for byte (the reader counts line ends itself) and the report is
    // written byte for byte, so that it equals the report of any other build.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    try {
        const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        return kelvaror::backtest::run(args, stdin, std::cout, std::cerr, isatty(2) == 1,
                                       kelvaror::backtest::chartWriter());
    } catch (const std::exception& e) {
        std::cerr << "kelvaror-backtest: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "kelvaror-backtest: unexpected failure\n";
    }
    return 1;
}
