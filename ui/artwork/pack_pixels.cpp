// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Stores rendered pictures as the pixels the window draws, so that building the window
// decodes them by pointing at them (ui/artwork_loader.cpp reads the format). Usage:
//   kelvaror_pixpack premultiplied|straight <picture.png> <picture.pixels> [...]
// premultiplied for what is painted (the raster engine's own format; an opaque picture stays
// opaque, which paints as a plain copy), straight for the icons, which the window system takes
// with straight alpha.
#include "packed_pixels.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

#include <cstring>

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "kelvaror_pixpack: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool premultiplied = argc > 1 && std::strcmp(argv[1], "premultiplied") == 0;
    const bool straight = argc > 1 && std::strcmp(argv[1], "straight") == 0;
    if (!(premultiplied || straight) || argc % 2 != 0)
        return fail(QStringLiteral(
            "usage: kelvaror_pixpack premultiplied|straight <picture.png> <picture.pixels> [...]"));
    for (int i = 2; i < argc; i += 2) {
        const QString in = QString::fromLocal8Bit(argv[i]);
        const QString out = QString::fromLocal8Bit(argv[i + 1]);
        QImageReader reader(in);
        QImage image = reader.read();
        if (!image.hasAlphaChannel())
            image = image.convertToFormat(QImage::Format_RGB32);
        else
            image = image.convertToFormat(premultiplied ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_ARGB32);
        if (image.isNull())
            return fail(in + QStringLiteral(": ") + reader.errorString());
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(kelvaror::artwork::packPixels(image)) < 0)
            return fail(out + QStringLiteral(": ") + file.errorString());
    }
    return 0;
}
