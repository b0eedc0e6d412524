// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The spin reader's table of cases: what it reads and what it refuses, with the place and the
// words of the refusal. The parser tests check each row; the fuzz targets start from them.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvaror::backtest {

struct GoodSpins {
    std::string_view text;
    std::vector<int> spins;
};

inline const GoodSpins kGoodSpins[] = {
    {"", {}},
    {"# nothing but a comment\n", {}},
    {"1,2,3", {1, 2, 3}},
    {"0 36\n18\t19\n", {0, 36, 18, 19}},
    {"1, 2 ,3,\n4", {1, 2, 3, 4}},
    {"# heading\n  # indented comment, 99\n5\n#7\n", {5}},
    {"007 05 0", {7, 5, 0}}, // two-digit logs write 05
    {"1\r\n2\r\n", {1, 2}},
    {"1\r2\r# old Mac line ends\r3\r", {1, 2, 3}},
    {"1\n,2", {1, 2}},
    {"\n\n   \n36", {36}},
    {"\xEF\xBB\xBF"
     "12,3",
     {12, 3}}, // a byte-order mark, as spreadsheets write
    {"\xEF\xBB\xBF", {}},
};

struct BadSpins {
    std::string_view text;
    std::uint64_t line, column;
    const char* message;
};

inline const BadSpins kBadSpins[] = {
    {"1 2 x", 1, 5, "'x' is not a number from 0 to 36"},
    {"37", 1, 1, "'37' is out of range"},
    {"-1", 1, 1, "'-1' is not a number"},
    {"+5", 1, 1, "'+5' is not a number"},
    {"3.5", 1, 1, "'3.5' is not a number"},
    {"0x1", 1, 1, "'0x1' is not a number"},
    {"1\n  99999999999999999999", 2, 3, "'99999999999999999999' is out of range"},
    {"1\n  18446744073709551617", 2, 3, "is out of range"},
    {"1,2\n3,,4", 2, 3, "a comma with no number before it"},
    {",1", 1, 1, "a comma with no number before it"},
    {"1,\n,2", 2, 1, "a comma with no number before it"},
    {"# fine\n1 #2", 2, 3, "'#2' is not a number"},
    {"12 0 00 5", 1, 6,
     "'00' is a double-zero wheel's number: kelvaror-backtest plays the European wheel"},
    {"000", 1, 1, "'000' is a double-zero wheel's number"},
    // Lines end at LF, CR LF and CR alone, each one line; LF then CR is two.
    {"1\r2\r3 x", 3, 3, "'x'"},
    {"1\r\n2\r\nq", 3, 1, "'q'"},
    {"1\n\rq", 3, 1, "'q'"},
    {"# comment\r1 #", 2, 3, "'#'"},
    // Only the very start may hold a byte-order mark, and it takes no column.
    {"\xEF\xBB\xBF"
     "1 x",
     1, 3, "'x'"},
    {"1 \xEF\xBB\xBF"
     "2",
     1, 3, "'<U+FEFF>2' is not a number"},
    {"\xEF\xBB", 1, 1, "'<0xEF><0xBB>' is not a number"},
    {"\xEF\xBB"
     "7",
     1, 1, "'<0xEF><0xBB>7' is not a number"},
    // Anything not printable ASCII is shown by its code point, a stray byte by its value.
    {"1\t2\tzw\xC3\xB6lf 3", 1, 5, "'zw<U+00F6>lf' is not a number"},
    {"# \xC3\xA9t\xC3\xA9\n1 2 3\xC3\xA9", 2, 5, "'3<U+00E9>' is not a number"},
    {"4\xC2\xA0"
     "5",
     1, 1, "'4<U+00A0>5' is not a number"},
    {"5 \x01\x1b[2J", 1, 3, "'<U+0001><U+001B>[2J' is not a number"},
    {"8 9\xF6", 1, 3, "'9<0xF6>' is not a number"},
    // A stray continuation byte is a character of its own, with its own column: a line that
    // starts with one places its fault at column 1.
    {"0 36\n\xB1"
     "8\t19\n",
     2, 1, "'<0xB1>8' is not a number"},
    {"7 \x80\x80 x", 1, 3, "'<0x80><0x80>' is not a number"},
    // The shown text is cut at a fixed number of bytes, where a character starts: a character
    // that straddles the cut is kept whole, and stray continuation bytes, part of no character,
    // are cut like any other byte, so no run of them grows the text without end.
    {"12345678901234567890123456789012\x80\x80\x80\x80\x80\x80\x80\x80", 1, 1,
     "'12345678901234567890123456789012...' is not a number"},
    {"1234567890123456789012345678901\xF0\x9F\x8E\xB2\x80\x80", 1, 1,
     "'1234567890123456789012345678901<U+1F3B2>...' is not a number"},
    {"12345678901234567890123456789012345678901234567890", 1, 1,
     "'12345678901234567890123456789012...' is out of range"},
};

} // namespace kelvaror::backtest
