// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRegion>

class QWidget;

// Where a window draws its pictures, bottom first, in its one paint pass: every change to
// what they show reaches the window here, as an area of it to draw again. A change is painted
// with the window's next update; between gather() and flush() (an animation tick, while every
// shown note moves on) the changes wait instead, and flush() paints them at once, in one pass.
// Marked for a later update, a tick's changes would post an update request, and the event
// loop would wake up a second time at every frame to deliver it.
class PictureCanvas {
public:
    explicit PictureCanvas(QWidget& window) : window_(window) {}

    void redraw(const QRegion& area); // the window's coordinates
    void gather();
    void flush();

private:
    QWidget& window_;
    bool gathering_ = false;
    QRegion gathered_;
};
