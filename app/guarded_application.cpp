// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "guarded_application.h"

#include "failure_report.h"

QString GuardedApplication::title() {
    return applicationTitle();
}

void GuardedApplication::report(const QString& message) const {
    showFailure(nullptr, message);
}
