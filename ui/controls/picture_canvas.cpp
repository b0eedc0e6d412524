// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_canvas.h"

#include <QWidget>

#include <utility>

void PictureCanvas::redraw(const QRegion& area) {
    if (gathering_)
        gathered_ += area;
    else
        window_.update(area);
}

void PictureCanvas::gather() {
    gathering_ = true;
}

void PictureCanvas::flush() {
    gathering_ = false;
    // Taken out first: nothing marked while the window repaints can upset the gathering.
    if (!gathered_.isEmpty())
        window_.repaint(std::exchange(gathered_, {}));
}
