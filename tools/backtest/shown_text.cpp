// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shown_text.h"

#include <cstdio>

namespace kelvaror::backtest {

namespace {

// The code point of the UTF-8 sequence at the start of `bytes` and its length in bytes;
// length 0 when the sequence is not valid UTF-8 (cut short, overlong, a surrogate).
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// Needs at least one byte. The bits of the lead byte select the length, and each following byte
// adds six bits: C2 A0 gives 2, then 2 * 64 + 32 = 0xA0.
Decoded decode(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    struct Form {
        unsigned char mask, pattern, payload;
        // The smallest code point that needs this length; anything below it is an overlong form,
        // such as C0 80 for 0.
        char32_t lowest;
    };
    static constexpr Form kForms[] = {{0x80, 0x00, 0x7F, 0},
                                      {0xE0, 0xC0, 0x1F, 0x80},
                                      {0xF0, 0xE0, 0x0F, 0x800},
                                      {0xF8, 0xF0, 0x07, 0x10000}};
    for (std::size_t length = 1; length <= 4; ++length) {
        const Form& form = kForms[length - 1];
        if ((lead & form.mask) != form.pattern)
            continue;
        if (bytes.size() < length)
            return {};
        char32_t c = lead & form.payload;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[i]);
            if ((next & 0xC0) != 0x80)
                return {};
            c = (c << 6) | (next & 0x3F);
        }
        if (c < form.lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return {};
        return {c, length};
    }
    // The lead byte fits no form, for instance a continuation byte standing alone.
    return {};
}

} // namespace

// Each pass removes at least one byte, so the loop ends on any input.
std::string shownText(std::string_view bytes) {
    std::string shown;
    while (!bytes.empty()) {
        const Decoded d = decode(bytes);
        char buffer[16];
        if (d.length == 0) {
            std::snprintf(buffer, sizeof buffer, "<0x%02X>", static_cast<unsigned char>(bytes[0]));
            shown += buffer;
            // Only the first byte is given up and decoding starts again at the next one, so text
            // after a broken sequence survives: E2 82 41 is shown as "<0xE2><0x82>A".
            bytes.remove_prefix(1);
            continue;
        }
        if (d.codePoint >= 0x20 && d.codePoint < 0x7F) {
            shown += static_cast<char>(d.codePoint);
        } else {
            std::snprintf(buffer, sizeof buffer, "<U+%04X>", static_cast<unsigned>(d.codePoint));
            shown += buffer;
        }
        bytes.remove_prefix(d.length);
    }
    return shown;
}

} // namespace kelvaror::backtest
