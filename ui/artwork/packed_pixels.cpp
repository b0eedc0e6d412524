// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "packed_pixels.h"

#include <QtEndian>

#include <cstring>

namespace kelvaror::artwork {

namespace {

// Both packing and viewing compute a row as width * 4 bytes, so a format admitted here must take
// 32 bits a pixel.
bool isPackable(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QByteArray packPixels(const QImage& image) {
    Q_ASSERT(isPackable(image.format()));
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    // Left uninitialized because the header and the rows below overwrite every byte: a 3x2 picture
    // takes 16 + 12 * 2 = 40.
    QByteArray bytes(kPackedHeaderSize + rowBytes * image.height(), Qt::Uninitialized);
    char* out = bytes.data();
    std::memcpy(out, kPackedMagic, sizeof kPackedMagic);
    qToLittleEndian<quint32>(quint32(image.width()), out + 4);
    qToLittleEndian<quint32>(quint32(image.height()), out + 8);
    qToLittleEndian<quint32>(quint32(image.format()), out + 12);
    // Copied row by row, since an image's own stride may exceed width * 4.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(out + kPackedHeaderSize + y * rowBytes, image.constScanLine(y),
                    size_t(rowBytes));
    return bytes;
}

QImage viewPackedPixels(QByteArrayView packed) {
    // The length is tested first, so the header reads below stay inside the data.
    if (packed.size() < kPackedHeaderSize ||
        std::memcmp(packed.data(), kPackedMagic, sizeof kPackedMagic) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(packed.data() + 4);
    const quint32 height = qFromLittleEndian<quint32>(packed.data() + 8);
    const auto format = QImage::Format(qFromLittleEndian<quint32>(packed.data() + 12));
    const char* pixels = packed.data() + kPackedHeaderSize;
    // The exact size match turns away truncated data and trailing bytes alike. At the 16384 limit
    // a picture needs 2^30 pixel bytes.
    if (width == 0 || height == 0 || width > 0x4000 || height > 0x4000 || !isPackable(format) ||
        packed.size() != kPackedHeaderSize + qint64(width) * qint64(height) * 4 ||
        reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return {};
    // Built from a const pointer, the image is read-only over these bytes: modifying it makes
    // QImage detach into its own copy.
    return QImage(reinterpret_cast<const uchar*>(pixels), int(width), int(height),
                  qsizetype(width) * 4, format);
}

} // namespace kelvaror::artwork
