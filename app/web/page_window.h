// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QWidget>

// The one window on the page, for the functions the page calls into (Module.kelvaror...),
// which carry no state of their own. Null before it is built.
inline QWidget* pageWindow() {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->windowHandle())
            return w;
    return nullptr;
}
