// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system_time_style.h"

#include <QLocale>

namespace {

// The locale of the time category, chosen as the C library chooses it: LC_ALL, else LC_TIME,
// else LANG, an empty variable counting as unset. QLocale::system() takes its time formats
// from the same place, but its language follows the messages category, which may be another
// locale altogether (LANG=C with LC_TIME=fi_FI.UTF-8).
QLocale timeCategoryLocale() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name);
    }
    return QLocale::c();
}

} // namespace

TimeStyle systemTimeStyle() {
    return timeStyleOf(timeCategoryLocale());
}
