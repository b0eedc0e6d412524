// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_icon.h"

#include "artwork_icons.h"
#include "artwork_loader.h"

QIcon applicationIcon() {
    // The rendered sizes, not the SVG: the icon then needs no image plugin beyond Qt Gui's.
    // Read like the rest of the artwork: QIcon::addFile would probe each file with every image
    // plugin, loading them all (the SVG one with Qt Svg). Smallest first, the order in which
    // the sizes go out to the window manager.
    QIcon icon;
    for (int size : kelvaror::artwork::kWindowIconSizes)
        icon.addPixmap(loadArtwork(QStringLiteral(":/artwork/icons/kelvaror-%1.png").arg(size)));
    return icon;
}
