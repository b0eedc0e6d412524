// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spin_parser_cases.h"
#include "spin_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace kelvaror::backtest;

namespace {

// Parses `text` cut into chunks of `chunk` bytes; every chunking must give the same answer.
std::vector<int> parse(const std::string& text, std::size_t chunk) {
    // One parser sees all the chunks, so it has to carry an unfinished number across a cut: "36"
    // in chunks of one byte is still 36, not 3 and 6.
    SpinParser parser;
    std::vector<std::uint8_t> spins;
    for (std::size_t at = 0; at < text.size(); at += chunk)
        parser.feed(std::string_view(text).substr(at, chunk), spins);
    // Needed for a number that ends with the text: in "1,2,3" nothing after the 3 marks its end.
    parser.finish(spins);
    return {spins.begin(), spins.end()};
}

// One-byte chunks also split byte-order marks and CR LF pairs; 64 bytes take every text of the
// table whole.
TEST(SpinParser, ReadsNumbersWhateverTheChunking) {
    for (const GoodSpins& g : kGoodSpins)
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64}})
            EXPECT_EQ(parse(std::string(g.text), chunk), g.spins)
                << '"' << g.text << "\" in chunks of " << chunk;
}

TEST(SpinParser, NamesLineAndColumnOfTheFirstFault) {
    for (const BadSpins& b : kBadSpins)
        for (std::size_t chunk :
             {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{64}}) {
            SCOPED_TRACE("\"" + std::string(b.text) + "\" in chunks of " + std::to_string(chunk));
            try {
                parse(std::string(b.text), chunk);
                // Reached only when nothing was thrown. It is not fatal, so the remaining rows are
                // still checked.
                ADD_FAILURE() << "accepted";
            } catch (const InputError& e) {
                EXPECT_EQ(e.line, b.line);
                EXPECT_EQ(e.column, b.column);
                // The table may hold only part of the message, so this is a search and not a
                // comparison.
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
    // Closing a `tmpfile` stream also deletes the file.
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
            // The count shows a number lost or cut in two at a read boundary; the sum shows a
            // changed value.
            ++count;
            sum += static_cast<std::uint64_t>(spin);
        },
        [&](std::uint64_t bytes) { lastBytes = bytes; });
    EXPECT_EQ(count, 100'000u);
    std::uint64_t expected = 0;
    for (int i = 0; i < 100'000; ++i)
        expected += static_cast<std::uint64_t>(i % 37);
    EXPECT_EQ(sum, expected);
    // The last progress call has to report the whole input in bytes, separators included.
    EXPECT_EQ(lastBytes, text.size());
}

TEST(ReadSpins, ErrorNamesTheInput) {
    TempStream in("1 2 3\n4 five 6\n");
    try {
        readSpins(in.file, "spins.txt", [](int) {});
        FAIL() << "accepted";
    } catch (const InputFailure& e) {
        // Name, line and column, both counted from 1: "five" starts at the third character of the
        // second line.
        EXPECT_STREQ(e.what(), "spins.txt:2:3: 'five' is not a number from 0 to 36");
    }
}

} // namespace
