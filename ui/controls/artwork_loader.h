// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QString>

// Decodes a picture of the embedded artwork once, choosing its @2x rendering on high-density
// screens and converting it to the screen's native format, so painting never converts.
// Returns a null pixmap when the picture is missing or unreadable.
QPixmap loadArtwork(const QString& path);
// The same for a screen of `dpr` device pixels per pixel.
QPixmap loadArtwork(const QString& path, qreal dpr);
