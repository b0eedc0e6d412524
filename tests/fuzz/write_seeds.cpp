// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the fuzz targets' seed corpora from the parser tables of the tests, one file a row:
//   write_seeds <spin reader folder> <command line folder>
// A command line is its arguments, each ended by a NUL byte.

#include "cli_cases.h"
#include "spin_parser_cases.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

using namespace kelvaror::backtest;

namespace {

bool write(const std::filesystem::path& folder, int row, std::string_view bytes) {
    std::ofstream file(folder / ("row-" + std::to_string(row)), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_seeds <spin reader folder> <command line folder>\n");
        return 2;
    }
    const std::filesystem::path spins(argv[1]), commandLines(argv[2]);
    std::filesystem::create_directories(spins);
    std::filesystem::create_directories(commandLines);
    int row = 0;
    bool ok = true;
    for (const GoodSpins& g : kGoodSpins)
        ok &= write(spins, row++, g.text);
    for (const BadSpins& b : kBadSpins)
        ok &= write(spins, row++, b.text);
    row = 0;
    for (const UsageCase& c : kUsageCases) {
        std::string bytes;
        for (const std::string_view arg : c.args)
            (bytes += arg) += '\0';
        ok &= write(commandLines, row++, bytes);
    }
    if (!ok)
        std::fprintf(stderr, "write_seeds: cannot write the seeds\n");
    return ok ? 0 : 1;
}
