// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "time_text.h"

#include "system_time_style.h"

#include <algorithm>
#include <vector>

namespace {

// A character of a time format, and whether it stands quoted, as literal text.
struct FormatChar {
    QChar c;
    bool literal;
};

// Quote marks are dropped and what they enclose is flagged literal, so in "HH 'h' mm" the quoted h
// cannot pass for an hour field. A doubled mark leaves the quoted state as it was.
std::vector<FormatChar> readFormat(const QString& format) {
    std::vector<FormatChar> chars;
    const QChar quote = QLatin1Char('\'');
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != quote) {
            chars.push_back({c, quoted});
        } else if (i + 1 < format.size() && format.at(i + 1) == quote) {
            chars.push_back({quote, true}); // '' is a quote mark itself
            ++i;
        } else {
            quoted = !quoted;
        }
    }
    return chars;
}

// Case is ignored, so 'h' finds both h and H.
bool isField(const FormatChar& f, char letter) {
    return !f.literal && f.c.toLower() == QLatin1Char(letter);
}

} // namespace

TimeStyle timeStyleOf(const QLocale& locale) {
    TimeStyle style;
    if (locale.language() == QLocale::C)
        return style;
    const std::vector<FormatChar> format = readFormat(locale.timeFormat(QLocale::LongFormat));
    auto it = std::find_if(format.begin(), format.end(),
                           [](const FormatChar& f) { return isField(f, 'h'); });
    const auto hourStart = it;
    while (it != format.end() && isField(*it, 'h'))
        ++it;
    if (hourStart == format.end())
        return style;
    // "HH" is a run of two and pads the hours; "H" is a run of one and does not.
    style.padHours = it - hourStart >= 2;
    // Quoted marks count as well: "HH'.'mm" gives the full stop. Reaching the minutes first keeps
    // the default colon.
    for (; it != format.end() && !isField(*it, 'm'); ++it) {
        if (it->c.isPunct() || it->c.isSymbol()) {
            style.separator = it->c;
            break;
        }
    }
    return style;
}

// For 9:05:07, padding with a full stop gives "09.05.07"; no padding with a colon gives "9:05:07".
QString formatTime(const TimeStyle& style, const QTime& time) {
    const QString hours = style.padHours
                              ? QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0'))
                              : QString::number(time.hour());
    return hours + style.separator +
           QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) + style.separator +
           QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
}

// The style is asked for on each call; nothing is kept between calls.
QString localTimeText() {
    return formatTime(systemTimeStyle(), QTime::currentTime());
}
