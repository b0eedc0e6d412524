// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The application's title: the executable's file name, as the application name is never set.
QString applicationTitle();

// Tells the user that an action failed: a message box under the application's title with the
// failure's own message.
void showFailure(QWidget* parent, const QString& message);
