// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaror::backtest {

// A fault in the input, at a line and column (both from 1; columns count characters, so a
// multi-byte UTF-8 character is one column and a tab is one column).
class InputError : public std::runtime_error {
public:
    InputError(std::uint64_t line, std::uint64_t column, const std::string& what)
        : std::runtime_error(what), line(line), column(column) {}
    std::uint64_t line;
    std::uint64_t column;
};

// Turns text into spins, chunk by chunk, in constant memory. Numbers 0..36 are separated by
// commas, blanks or line ends (LF, CR LF or CR alone); a line whose first non-blank character
// is '#' is a comment. Every comma must follow a number (a trailing comma is fine, an empty
// entry is not). A UTF-8 byte-order mark at the very start is skipped. Zero written with more
// than one digit is refused: "00" belongs to a double-zero wheel.
class SpinParser {
public:
    // Appends the spins completed in `chunk` to `spins`; throws InputError.
    void feed(std::string_view chunk, std::vector<std::uint8_t>& spins);
    // The end of the input: completes the last number.
    void finish(std::vector<std::uint8_t>& spins);

private:
    void take(char c, std::vector<std::uint8_t>& spins);
    void endLine(std::vector<std::uint8_t>& spins);
    void endToken(std::vector<std::uint8_t>& spins);
    void passStart(std::vector<std::uint8_t>& spins);

    std::size_t markBytes_ = 0; // of a byte-order mark at the start, held back until complete
    bool pastStart_ = false;
    bool afterCr_ = false;              // an LF now ends no line: it completes a CR LF
    std::uint8_t continuationsDue_ = 0; // UTF-8 bytes that still belong to the last character
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 0; // of the last character read
    bool lineHasContent_ = false;
    bool inComment_ = false;
    bool numberSinceComma_ = false;
    bool inToken_ = false;
    std::uint64_t tokenLine_ = 0, tokenColumn_ = 0;
    std::uint32_t value_ = 0; // saturates past 36
    std::uint32_t digits_ = 0;
    bool allDigits_ = true;
    std::string text_; // the token's start, for the message
    bool textCut_ = false;
};

// Reads a whole stream through SpinParser in fixed-size chunks and hands over every spin.
// `bytesRead` (may be empty) is told how far the reading got. Errors carry the name:
// "NAME:LINE:COLUMN: ..." for bad input, "NAME: ..." when the stream cannot be read.
class InputFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void readSpins(std::FILE* stream, const std::string& name, const std::function<void(int)>& spin,
               const std::function<void(std::uint64_t bytesRead)>& bytesRead = {});

} // namespace kelvaror::backtest
