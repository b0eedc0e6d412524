// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

// The application object. A failure that stops start-up is reported to the user under the
// application's title. A handler's failure never reaches it: the window catches it where it
// calls the handler (Tkelvaror), so nothing is thrown through Qt's frames.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    // The title is the executable's file name, as the application name is never set.
    static QString title();
    void report(const QString& message) const;
};
