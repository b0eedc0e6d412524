#include "application_icon.h"

#include "artwork_loader.h"

#include <QDir>

#include <algorithm>

QIcon applicationIcon() {
    // The rendered sizes, not the SVG: the icon then needs no image plugin beyond Qt Gui's.
    // Read like the rest of the artwork: QIcon::addFile would probe each file with every image
    // plugin, loading them all (the SVG one with Qt Svg).
    const QDir icons(QStringLiteral(":/artwork/icons"), QStringLiteral("kelvaror-*.png"));
    QList<QPixmap> sizes;
    for (const QString& file : icons.entryList(QDir::Files))
        sizes << loadArtwork(icons.filePath(file));
    // Smallest first, the order in which the sizes go out to the window manager; by their
    // names alone, 128 would come before 16.
    std::sort(sizes.begin(), sizes.end(),
              [](const QPixmap& a, const QPixmap& b) { return a.width() < b.width(); });
    QIcon icon;
    for (const QPixmap& size : sizes)
        icon.addPixmap(size);
    return icon;
}
