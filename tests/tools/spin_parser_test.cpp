// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spin_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace kelvaror::backtest;

namespace {

// Parses `text` cut into chunks of `chunk` bytes; every chunking must give the same answer.
std::vector<int> parse(const std::string& text, std::size_t chunk) {
    SpinParser parser;
    std::vector<std::uint8_t> spins;
    for (std::size_t at = 0; at < text.size(); at += chunk)
        parser.feed(std::string_view(text).substr(at, chunk), spins);
    parser.finish(spins);
    return {spins.begin(), spins.end()};
}

struct Good {
    const char* text;
    std::vector<int> spins;
};

const Good kGood[] = {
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

TEST(SpinParser, ReadsNumbersWhateverTheChunking) {
    for (const Good& g : kGood)
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64}})
            EXPECT_EQ(parse(g.text, chunk), g.spins)
                << '"' << g.text << "\" in chunks of " << chunk;
}

struct Bad {
    const char* text;
    std::uint64_t line, column;
    const char* message;
};

const Bad kBad[] = {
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
    {"12345678901234567890123456789012345678901234567890", 1, 1,
     "'12345678901234567890123456789012...' is out of range"},
};

TEST(SpinParser, NamesLineAndColumnOfTheFirstFault) {
    for (const Bad& b : kBad)
        for (std::size_t chunk :
             {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{64}}) {
            SCOPED_TRACE(std::string("\"") + b.text + "\" in chunks of " + std::to_string(chunk));
            try {
                parse(b.text, chunk);
                ADD_FAILURE() << "accepted";
            } catch (const InputError& e) {
                EXPECT_EQ(e.line, b.line);
                EXPECT_EQ(e.column, b.column);
                EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
            }
        }
}

// A stream with the given content, as fopen would give.
struct TempStream {
    explicit TempStream(const std::string& text) : file(std::tmpfile()) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
    }
    ~TempStream() { std::fclose(file); }
    std::FILE* file;
};

TEST(ReadSpins, StreamsEverySpinAcrossManyChunks) {
    // Larger than one read, with numbers straddling the reads.
    std::string text;
    for (int i = 0; i < 100'000; ++i)
        text += std::to_string(i % 37) + (i % 10 == 9 ? "\n" : ", ");
    TempStream in(text);
    std::uint64_t count = 0, sum = 0, lastBytes = 0;
    readSpins(
        in.file, "spins.txt",
        [&](int spin) {
            ++count;
            sum += static_cast<std::uint64_t>(spin);
        },
        [&](std::uint64_t bytes) { lastBytes = bytes; });
    EXPECT_EQ(count, 100'000u);
    std::uint64_t expected = 0;
    for (int i = 0; i < 100'000; ++i)
        expected += static_cast<std::uint64_t>(i % 37);
    EXPECT_EQ(sum, expected);
    EXPECT_EQ(lastBytes, text.size());
}

TEST(ReadSpins, ErrorNamesTheInput) {
    TempStream in("1 2 3\n4 five 6\n");
    try {
        readSpins(in.file, "spins.txt", [](int) {});
        FAIL() << "accepted";
    } catch (const InputFailure& e) {
        EXPECT_STREQ(e.what(), "spins.txt:2:3: 'five' is not a number from 0 to 36");
    }
}

} // namespace
