// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QTime>

// How the advice messages write the time of day: always the 24-hour clock, minutes and
// seconds in two digits, no AM/PM marker. Only two things come from the user's locale:
// whether hours get a leading zero and the character between the fields.
struct TimeStyle {
    bool padHours = false;
    QChar separator = QLatin1Char(':');
};

// Reads the style out of the locale's long time format: the hour field's width, and the
// first punctuation mark or symbol between hours and minutes. A locale that writes none
// there (words such as "h" or "時") gives the colon. The C locale, which a machine has when
// nothing is configured, gives nothing and so yields the defaults.
TimeStyle timeStyleOf(const QLocale& locale);

QString formatTime(const TimeStyle& style, const QTime& time);

// The current time as the messages show it, in the user's time style.
QString localTimeText();
