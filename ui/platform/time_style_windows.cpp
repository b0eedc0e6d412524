// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system_time_style.h"

#include <windows.h>

// On Windows the style is the user's own: the time separator and the leading zero of hours
// as set in the regional settings, which may differ from any locale's defaults.
TimeStyle systemTimeStyle() {
    TimeStyle style;
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, separator, 8) > 1)
        style.separator = QChar(static_cast<char16_t>(separator[0]));
    wchar_t leadingZero[4] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_ITLZERO, leadingZero, 4) > 1)
        style.padHours = leadingZero[0] == L'1';
    return style;
}
