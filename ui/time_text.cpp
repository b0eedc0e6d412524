/*
 * Derives a time style from a locale's long time format and writes times with it. localTimeText()
 * runs the whole path on each call: the system locale's format is scanned from the hour field
 * towards the minutes, and the resulting style goes to formatTime() with the current time.
 */
#include "time_text.h"

#include <QRegularExpression>

TimeStyle timeStyleOf(const QLocale& locale) {
    TimeStyle style;
    if (locale.language() == QLocale::C)
        return style;
    const QString format = locale.timeFormat(QLocale::LongFormat);
    const qsizetype hour = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    if (hour < 0)
        return style;
    qsizetype end = hour;
    while (end < format.size() && format.at(end).toLower() == QLatin1Char('h'))
        ++end;
    // For "HH:mm:ss" hour is 0 and end is 2, so hours are padded; for "H:mm:ss" end is 1 and they
    // are not.
    style.padHours = end - hour >= 2;
    // The separator is the first character written between the hour and the minutes; quotes
    // and blanks only frame it in some formats.
    for (qsizetype i = end; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // With only blanks before the minutes, the default colon stays.
        if (c == QLatin1Char('m'))
            break;
        if (c == QLatin1Char('\'') || c.isSpace())
            continue;
        style.separator = c;
        break;
    }
    return style;
}

QString formatTime(const TimeStyle& style, const QTime& time) {
    const QString hours = style.padHours
                              ? QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0'))
                              : QString::number(time.hour());
    return hours + style.separator +
           QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) + style.separator +
           QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString localTimeText() {
    return formatTime(timeStyleOf(QLocale::system()), QTime::currentTime());
}
