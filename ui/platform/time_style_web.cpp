// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system_time_style.h"

#include <emscripten.h>

namespace {

// The browser's time style for its languages: the time format with seconds they use
// (timeStyle "medium"; "long" adds the zone), applied to 9:05:07. The separator is the first
// punctuation mark or symbol between its hour and its minutes; hours take a leading zero when
// that hour came out as "09". (A format built from a time style resolves no hour style of its
// own, and one built from fields asks for an hour width rather than the language's.) Packed
// into one number: the separator's UTF-16 code shifted left by one (0 for none), the leading
// zero in bit 0. navigator.languages, because it is what the browser's language setting
// changes; Intl's default locale may stay the one it was installed with.
// clang-format off
EM_JS(int, browserTimeStyle, (), {
    try {
        const format = new Intl.DateTimeFormat(navigator.languages, {timeStyle : 'medium'});
        const parts = format.formatToParts(new Date(2000, 0, 1, 9, 5, 7));
        const hour = parts.findIndex(part => part.type == 'hour');
        if (hour < 0)
            return 0;
        // EM_JS hands its text over unescaped: four backslashes here are one in the pattern.
        const mark = new RegExp('[\\\\p{P}\\\\p{S}]', 'u');
        let separator = 0;
        for (let i = hour + 1; i < parts.length && parts[i].type != 'minute' && !separator; ++i) {
            const found = parts[i].value.match(mark);
            if (found)
                separator = found[0].charCodeAt(0);
        }
        return separator * 2 + (parts[hour].value.length == 2 ? 1 : 0);
    } catch (e) {
        return 0; // no Intl: the defaults
    }
});
// clang-format on

} // namespace

TimeStyle systemTimeStyle() {
    TimeStyle style;
    const int packed = browserTimeStyle();
    style.padHours = packed & 1;
    if (packed >> 1)
        style.separator = QChar(static_cast<char16_t>(packed >> 1));
    return style;
}
