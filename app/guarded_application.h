// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

#include <functional>

// The application object. An exception that escapes an event handler is reported to the user
// under the application's title, and the event loop goes on with the next event.
class GuardedApplication : public QApplication {
public:
    using Reporter = std::function<void(const QString& title, const QString& message)>;

    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The title is the executable's file name, as the application name is never set.
    static QString title();
    // Tests record reports instead of opening a message box.
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
    void report(const QString& message) const;

private:
    Reporter reporter_;
};
