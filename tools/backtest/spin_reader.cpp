// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spin_reader.h"

#include "shown_text.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace kelvaror::backtest {

namespace {
constexpr std::size_t kShownTokenBytes = 32;
// Spreadsheets start their UTF-8 text files with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
// How many continuation bytes a UTF-8 lead byte announces; 0 for any other byte.
std::uint8_t continuationsAnnounced(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xF0 && byte <= 0xF7   ? 3
           : byte >= 0xE0 && byte <= 0xEF ? 2
           : byte >= 0xC0 && byte <= 0xDF ? 1
                                          : 0;
}
} // namespace

void SpinParser::feed(std::string_view chunk, std::vector<std::uint8_t>& spins) {
    for (const char c : chunk) {
        if (!pastStart_) {
            if (c == kByteOrderMark[markBytes_]) {
                if (++markBytes_ == kByteOrderMark.size())
                    pastStart_ = true; // a whole mark: skipped
                continue;
            }
            passStart(spins);
        }
        take(c, spins);
    }
}

// What was held back as the start of a byte-order mark turned out to be text.
void SpinParser::passStart(std::vector<std::uint8_t>& spins) {
    pastStart_ = true;
    for (const char held : kByteOrderMark.substr(0, markBytes_))
        take(held, spins);
}

void SpinParser::finish(std::vector<std::uint8_t>& spins) {
    if (!pastStart_)
        passStart(spins);
    if (inToken_)
        endToken(spins);
}

void SpinParser::take(char c, std::vector<std::uint8_t>& spins) {
    if (c == '\r' || c == '\n') {
        const bool secondOfCrLf = c == '\n' && afterCr_;
        afterCr_ = c == '\r';
        continuationsDue_ = 0;
        if (!secondOfCrLf)
            endLine(spins);
        return;
    }
    afterCr_ = false;
    // A byte that continues a character takes no column of its own; a stray one is shown as a
    // character of its own, and counts as one.
    const bool continues = isContinuationByte(c) && continuationsDue_ > 0;
    continuationsDue_ = continues ? continuationsDue_ - 1 : continuationsAnnounced(c);
    if (!continues)
        ++column_;
    if (inComment_)
        return;
    if (isBlank(c)) {
        if (inToken_)
            endToken(spins);
        return;
    }
    if (c == '#' && !lineHasContent_) {
        inComment_ = true;
        return;
    }
    lineHasContent_ = true;
    if (c == ',') {
        if (inToken_)
            endToken(spins);
        if (!numberSinceComma_)
            throw InputError(line_, column_, "a comma with no number before it");
        numberSinceComma_ = false;
        return;
    }
    if (!inToken_) {
        inToken_ = true;
        tokenLine_ = line_;
        tokenColumn_ = column_;
        value_ = 0;
        digits_ = 0;
        allDigits_ = true;
        text_.clear();
        textCut_ = false;
    }
    if (!textCut_) {
        // Cut on a character boundary so the message shows whole characters. Stray
        // continuation bytes belong to no character: they are cut like any other, or a run of
        // them would grow the text without end.
        if (text_.size() >= kShownTokenBytes && !continues)
            textCut_ = true;
        else
            text_ += c;
    }
    if (c >= '0' && c <= '9') {
        if (value_ <= 36)
            value_ = value_ * 10 + static_cast<std::uint32_t>(c - '0');
        ++digits_;
    } else {
        allDigits_ = false;
    }
}

void SpinParser::endLine(std::vector<std::uint8_t>& spins) {
    if (inToken_)
        endToken(spins);
    ++line_;
    column_ = 0;
    lineHasContent_ = false;
    inComment_ = false;
}

void SpinParser::endToken(std::vector<std::uint8_t>& spins) {
    inToken_ = false;
    const char* const fault =
        !allDigits_   ? " is not a number from 0 to 36"
        : value_ > 36 ? " is out of range: roulette numbers run from 0 to 36"
        : value_ == 0 && digits_ > 1
            ? " is a double-zero wheel's number: kelvaror-backtest plays the European wheel, "
              "whose one zero is written 0"
            : nullptr;
    if (fault) {
        std::string message = "'";
        message += shownText(text_);
        message += textCut_ ? "...'" : "'";
        throw InputError(tokenLine_, tokenColumn_, message + fault);
    }
    spins.push_back(static_cast<std::uint8_t>(value_));
    numberSinceComma_ = true;
}

void readSpins(std::FILE* stream, const std::string& name, const std::function<void(int)>& spin,
               const std::function<void(std::uint64_t)>& bytesRead) {
    SpinParser parser;
    std::array<char, 1 << 16> buffer;
    std::vector<std::uint8_t> spins;
    spins.reserve(buffer.size());
    std::uint64_t total = 0;
    auto deliver = [&] {
        for (const std::uint8_t s : spins)
            spin(s);
        spins.clear();
    };
    try {
        for (;;) {
            const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stream);
            if (got > 0) {
                parser.feed(std::string_view(buffer.data(), got), spins);
                deliver();
                total += got;
                if (bytesRead)
                    bytesRead(total);
            }
            if (got < buffer.size()) {
                if (std::ferror(stream))
                    throw InputFailure(name + ": cannot read: " + std::strerror(errno));
                break;
            }
        }
        parser.finish(spins);
        deliver();
    } catch (const InputError& e) {
        throw InputFailure(name + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) +
                           ": " + e.what());
    }
}

} // namespace kelvaror::backtest
