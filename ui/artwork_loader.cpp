// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork_loader.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>

namespace {

// The artwork comes at 1x and, as name@2x.ext, at 2x: the 2x one for any denser screen.
QString renderingFor(const QString& path, qreal dpr, qreal* ratio) {
    *ratio = 1.0;
    if (dpr <= 1.0)
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString doubled = dot < 0 ? path + QStringLiteral("@2x")
                                    : path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
    if (!QFileInfo::exists(doubled))
        return path;
    *ratio = 2.0;
    return doubled;
}

} // namespace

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
    const QString file = renderingFor(path, dpr, &sourceRatio);
    // Read as the suffix says, without guessing: a guessing reader asks every image plugin
    // whether it reads the format, and so loads them all (the SVG one with Qt Svg) at start-up.
    QImageReader reader(file, QFileInfo(file).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(sourceRatio);
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
