// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure_report.h"

#include <QCoreApplication>
#include <QMessageBox>

QString applicationTitle() {
    return QCoreApplication::applicationName();
}

// The box runs its own event loop, so this call returns only once the user has closed it.
void showFailure(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, applicationTitle(), message);
}
