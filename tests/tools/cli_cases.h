// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Command lines kelvaror-backtest refuses, with the words that say why. The command-line
// tests check each row; the fuzz targets start from them.

#include <string_view>
#include <vector>

namespace kelvaror::backtest {

// Pairs an argument list with a fragment of the error text it must produce, so one table serves
// two readers. The command-line tests run each row and look for the fragment in the error output,
// while the seed writer ignores the fragment and stores the arguments as bytes. Seed files are
// named by row position, so inserting a row renumbers those after it.
struct UsageCase {
    // Holds the arguments without a program name. The views point at string literals, which live
    // as long as the program, so copying a row is cheap and cannot leave them dangling.
    std::vector<std::string_view> args;
    // Matched as a substring, so a row may stop before the part of the message it does not care
    // about.
    const char* message;
};

// Several rows sit just past a limit: 1000000000001 is one above the largest stake.
// 18446744073709551615 is the largest 64-bit value, so it parses and must fail on range; twenty
// nines do not fit in 64 bits, yet must get the range message rather than the malformed-number
// one. Repeats count by option, not spelling or value: -h clashes with --help, and a second
// --shots=2 is refused although it agrees with the first.
inline const UsageCase kUsageCases[] = {
    {{}, "no spins"},
    {{"--simulate"}, "--simulate needs a value"},
    {{"--simulate", "0"}, "--simulate must be from 1"},
    {{"--simulate", "-5"}, "--simulate wants a whole number"},
    {{"--simulate", "1e6"}, "--simulate wants a whole number"},
    {{"--simulate", "99999999999999999999"}, "--simulate must be from 1"},
    {{"--simulate", "18446744073709551615"},
     "--simulate must be from 1 to 18446744073705357312, not 18446744073709551615"},
    {{"--simulate", "10", "--threads", "0"}, "--threads must be from 1 to 256"},
    {{"--simulate", "10", "--seed", "x"}, "--seed wants a whole number"},
    {{"--simulate", "10", "--spins", "f"}, "either --spins or --simulate"},
    {{"--spins", "f", "--threads", "2"}, "--threads only applies to --simulate"},
    {{"--spins", "f", "--seed", "2"}, "--seed only applies to --simulate"},
    {{"--spins", ""}, "--spins needs a file name"},
    {{"--simulate", "10", "--watch", "1001"}, "--watch must be from 0 to 1000"},
    {{"--simulate", "10", "--shots", "0"}, "--shots must be from 1 to 1000"},
    {{"--simulate", "10", "--stake", "0"}, "--stake wants a positive number"},
    {{"--simulate", "10", "--stake", "nan"}, "--stake wants a positive number"},
    {{"--simulate", "10", "--stake", "2x"}, "--stake wants a positive number"},
    {{"--simulate", "10", "--stake", "1e400"}, "--stake wants a positive number"},
    // Decimal notation only, as the help shows it.
    {{"--simulate", "10", "--stake", "0x10"}, "--stake wants a positive number"},
    {{"--simulate", "10", "--stake", "+5"}, "--stake wants a positive number"},
    {{"--simulate", "10", "--stake", " 5"}, "--stake wants a positive number"},
    {{"--simulate", "10", "--stake", "0.00000099"}, "--stake must be from 0.000001 to"},
    {{"--simulate", "10", "--stake", "1e-300"}, "--stake must be from 0.000001 to"},
    {{"--simulate", "10", "--stake", "1000000000001"}, "to 1000000000000, not"},
    // Every option once: a second one would otherwise win or lose silently.
    {{"--spins", "f", "--spins", "g"}, "--spins given twice"},
    {{"--simulate", "10", "--simulate=20"}, "--simulate given twice"},
    {{"--simulate", "10", "--watch", "2", "--watch", "3"}, "--watch given twice"},
    {{"--simulate", "10", "--shots=2", "--shots=2"}, "--shots given twice"},
    {{"--simulate", "10", "--seed", "1", "--seed", "2"}, "--seed given twice"},
    {{"--simulate", "10", "--stake", "1", "--stake", "2"}, "--stake given twice"},
    {{"--simulate", "10", "--threads", "1", "--threads", "2"}, "--threads given twice"},
    {{"--simulate", "10", "--json", "--json"}, "--json given twice"},
    {{"--simulate", "10", "--la-partage", "--la-partage"}, "--la-partage given twice"},
    {{"--simulate", "10", "--no-progress", "--no-progress"}, "--no-progress given twice"},
    {{"-h", "--help"}, "--help given twice"},
    {{"--simulate", "10", "--json=yes"}, "--json takes no value"},
    {{"--simulate", "10", "--bogus"}, "unknown option '--bogus'"},
    // What the user typed comes back shown, never raw: an escape sequence would reach the
    // terminal.
    {{"--simulate", "10", "--bogus\x1b[2J"}, "unknown option '--bogus<U+001B>[2J'"},
    {{"--simulate", "\x1b[2J"}, "--simulate wants a whole number, not '<U+001B>[2J'"},
    {{"--simulate", "10", "--stake", "1\x07"}, "not '1<U+0007>'"},
};

} // namespace kelvaror::backtest
