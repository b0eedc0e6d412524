// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QRect>
#include <QString>

#include <optional>

namespace kelvaror::artwork {

// What the build, the benchmarks and the tests take from the window description, read by
// readWidgetGeometry and readWidgetProperty (widget_geometry.h), the one reader of it besides
// uic. kelvaror_control_map writes these for the program (window_facts.h) and for CMake and
// scripts (window_facts.json).
struct WindowFacts {
    // Every widget's rectangle by name: the window's on the screen (its frame's outer top-left
    // corner and its client area's size), its controls' in the client area.
    QHash<QString, QRect> rects;
    QRect window;
    int controlCount = 0; // the widgets directly in the window
    // Every note animates alike (checked here): its strip's frames and a frame's period.
    int noteFrames = 0;
    int notePeriodMs = 0;
    // The message area: the face it asks for, its size, weight and box, and its start text.
    QString messageFace;
    int messagePixelSize = 0;
    bool messageBold = false;
    QRect messageBox;
    QString messageText;
};

// The facts, or nothing and *error naming what the description lacks or gets wrong.
std::optional<WindowFacts> readWindowFacts(const QString& uiPath, QString* error);

} // namespace kelvaror::artwork
