// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork_loader.h"

#include "packed_pixels.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>
#include <QResource>

namespace {

// The build stores a PNG picture as the pixels it is drawn with, uncompressed
// (ui/artwork/packed_pixels.h), beside the PNG or, in a web page's program, in its stead: the
// image points at them where the program is mapped, with nothing to inflate, unfilter or
// premultiply. Empty for a picture that is no PNG.
QString packedName(const QString& file) {
    return file.endsWith(QLatin1String(".png")) ? file.chopped(4) + QStringLiteral(".pixels")
                                                : QString();
}

bool isEmbedded(const QString& file) {
    const QString packed = packedName(file);
    return QFileInfo::exists(file) || (!packed.isEmpty() && QFileInfo::exists(packed));
}

// The artwork comes at 1x and, as name@2x.ext, at 2x: the 2x one from a density of 1.5 on,
// where it is nearer than the 1x one to the pixels drawn (a web page scaled to fit its
// viewport covers densities in between).
QString renderingFor(const QString& path, qreal dpr, qreal* ratio) {
    *ratio = 1.0;
    if (dpr < 1.5)
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString doubled = dot < 0 ? path + QStringLiteral("@2x")
                                    : path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
    if (!isEmbedded(doubled))
        return path;
    *ratio = 2.0;
    return doubled;
}

// Null when the picture has no packed copy.
QImage packedRendering(const QString& file) {
    const QString name = packedName(file);
    if (name.isEmpty())
        return {};
    const QResource packed(name);
    if (!packed.isValid() || packed.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return kelvaror::artwork::viewPackedPixels(
        QByteArrayView(reinterpret_cast<const char*>(packed.data()), packed.size()));
}

QImage readPicture(const QString& file) {
    // Read as the suffix says, without guessing: a guessing reader asks every image plugin
    // whether it reads the format, and so loads them all (the SVG one with Qt Svg) at start-up.
    QImageReader reader(file, QFileInfo(file).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QPixmap loadArtwork(const QString& path) {
    return loadArtwork(path, qApp ? qApp->devicePixelRatio() : 1.0);
}

QPixmap loadArtwork(const QString& path, qreal dpr) {
    if (path.isEmpty())
        return {};
    // Identical pictures (the two hands, the 36 sprite strips) share one decoded copy.
    QPixmap pixmap;
    const QString key = path + QLatin1Char('@') + QString::number(dpr);
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    qreal sourceRatio = 1.0;
    const QString file = renderingFor(path, dpr, &sourceRatio);
    QImage image = packedRendering(file);
    const bool packed = !image.isNull();
    if (!packed)
        image = readPicture(file);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(sourceRatio);
    // Packed pictures are already in the format they are used in: premultiplied for painting,
    // straight for the icons, which the window system takes so.
    pixmap = QPixmap::fromImage(std::move(image), packed ? Qt::NoFormatConversion : Qt::AutoColor);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
