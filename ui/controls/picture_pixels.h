// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QRect>

// What a picture's pixels cover, read from the pixels themselves: the window leaves out of a
// repaint the part of a control that changes nothing.

// The smallest rectangle, in device-independent pixels, that holds every pixel of `picture`
// that is not fully transparent; empty when none is.
QRect visibleBounds(const QPixmap& picture);
