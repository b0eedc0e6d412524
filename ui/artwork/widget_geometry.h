// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

namespace kelvaror::artwork {

// Rectangles of the widgets in a Qt Designer window description, keyed by object name, in the
// coordinates the description gives them (the window's client area for its direct children).
// Returns an empty hash and sets *error when the file cannot be read or is not well formed.
QHash<QString, QRect> readWidgetGeometry(const QString& uiPath, QString* error = nullptr);

// The value the description stores for `property` of each widget that sets it (the text of a
// <string>, <number> or <bool>), keyed by object name; errors as readWidgetGeometry.
QHash<QString, QString> readWidgetProperty(const QString& uiPath, const QString& property,
                                           QString* error = nullptr);

// The names of the widgets directly inside the widget `parent`, in the description's order;
// errors as readWidgetGeometry.
QStringList readChildWidgets(const QString& uiPath, const QString& parent,
                             QString* error = nullptr);

} // namespace kelvaror::artwork
