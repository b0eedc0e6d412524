// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace kelvaror::artwork {

// A picture stored as the pixels it is drawn with: a 16-byte header ("KPX1", then width,
// height and QImage format as little-endian 32-bit numbers) and the rows, 32 bits a pixel,
// top to bottom, no padding. Embedded uncompressed, such a picture is "decoded" by pointing
// an image at it.
inline constexpr char kPackedMagic[4] = {'K', 'P', 'X', '1'};
inline constexpr qsizetype kPackedHeaderSize = 16;

// The bytes of `image`, which must be 32 bits a pixel.
QByteArray packPixels(const QImage& image);

// An image over the pixels of `packed`, sharing them, not copying them: `packed` must outlive
// it. Null when `packed` is not a well-formed packed picture, or its pixels are not aligned
// for 32-bit access.
QImage viewPackedPixels(QByteArrayView packed);

} // namespace kelvaror::artwork
