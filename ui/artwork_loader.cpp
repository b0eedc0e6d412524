#include "artwork_loader.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmapCache>

QPixmap loadArtwork(const QString& path) {
    if (path.isEmpty())
        return {};
    // Identical pictures (the two hands, the 36 sprite strips) share one decoded copy.
    QPixmap pixmap;
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = path + QLatin1Char('@') + QString::number(dpr);
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    qreal sourceRatio = 1.0;
    const QString file = qt_findAtNxFile(path, dpr, &sourceRatio);
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(sourceRatio);
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
