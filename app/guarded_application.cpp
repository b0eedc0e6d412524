// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "guarded_application.h"

#include <QMessageBox>

#include <exception>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    reporter_ = [](const QString& title, const QString& message) {
        QMessageBox::critical(nullptr, title, message);
    };
}

QString GuardedApplication::title() {
    return QCoreApplication::applicationName();
}

void GuardedApplication::report(const QString& message) const {
    reporter_(title(), message);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QStringLiteral("An unknown error stopped the last action."));
    }
    return false;
}
