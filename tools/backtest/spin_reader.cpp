#include "spin_reader.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace kelvaror::backtest {

namespace {
constexpr std::size_t kShownTokenBytes = 32;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

void SpinParser::feed(std::string_view chunk, std::vector<std::uint8_t>& spins) {
    for (const char c : chunk) {
        if (c == '\n') {
            if (inToken_)
                endToken(spins);
            ++line_;
            column_ = 0;
            lineHasContent_ = false;
            inComment_ = false;
            continue;
        }
        if (!isContinuationByte(c))
            ++column_;
        if (inComment_)
            continue;
        if (isBlank(c)) {
            if (inToken_)
                endToken(spins);
            continue;
        }
        if (c == '#' && !lineHasContent_) {
            inComment_ = true;
            continue;
        }
        lineHasContent_ = true;
        if (c == ',') {
            if (inToken_)
                endToken(spins);
            if (!numberSinceComma_)
                throw InputError(line_, column_, "a comma with no number before it");
            numberSinceComma_ = false;
            continue;
        }
        if (!inToken_) {
            inToken_ = true;
            tokenLine_ = line_;
            tokenColumn_ = column_;
            value_ = 0;
            allDigits_ = true;
            text_.clear();
            textCut_ = false;
        }
        if (!textCut_) {
            // Cut on a character boundary so the message stays valid UTF-8.
            if (text_.size() >= kShownTokenBytes && !isContinuationByte(c))
                textCut_ = true;
            else // control characters would garble the message on a terminal
                text_ += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
        }
        if (c >= '0' && c <= '9') {
            if (value_ <= 36)
                value_ = value_ * 10 + static_cast<std::uint32_t>(c - '0');
        } else {
            allDigits_ = false;
        }
    }
}

void SpinParser::finish(std::vector<std::uint8_t>& spins) {
    if (inToken_)
        endToken(spins);
}

void SpinParser::endToken(std::vector<std::uint8_t>& spins) {
    inToken_ = false;
    const std::string shown = "'" + text_ + (textCut_ ? "...'" : "'");
    if (!allDigits_)
        throw InputError(tokenLine_, tokenColumn_, shown + " is not a number from 0 to 36");
    if (value_ > 36)
        throw InputError(tokenLine_, tokenColumn_,
                         shown + " is out of range: roulette numbers run from 0 to 36");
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
