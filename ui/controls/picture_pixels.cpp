// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_pixels.h"

#include <QImage>

namespace {

// The pixels of `picture`, 32 bits a pixel with alpha on top, shared where they already are.
QImage withAlpha(const QPixmap& picture) {
    QImage image = picture.toImage(); // a raster pixmap shares its pixels
    // Only alpha is tested against zero, so premultiplied or not makes no difference; other
    // formats are converted because the scan reads each pixel as a QRgb.
    if (image.format() != QImage::Format_ARGB32_Premultiplied &&
        image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace

QRect visibleBounds(const QPixmap& picture) {
    const QImage image = withAlpha(picture);
    const auto pixel = [&image](int x, int y) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    };
    const auto rowClear = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(pixel(x, y)) != 0)
                return false;
        return true;
    };
    int top = 0;
    while (top < image.height() && rowClear(top))
        ++top;
    // A null picture ends here too, with height 0. Past this point some pixel is visible, which is
    // what stops the three unbounded loops below.
    if (top == image.height())
        return {};
    int bottom = image.height() - 1;
    while (rowClear(bottom))
        --bottom;
    // Rows outside top..bottom are known to be clear, so columns skip them.
    const auto columnClear = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (qAlpha(pixel(x, y)) != 0)
                return false;
        return true;
    };
    int left = 0;
    while (columnClear(left))
        ++left;
    int right = image.width() - 1;
    while (columnClear(right))
        --right;
    // Rounded outwards so no visible pixel is cut off: at ratio 2, columns 3 to 8 span 1.5 to 4.5
    // and become x 1, width 4.
    const qreal dpr = picture.devicePixelRatio();
    return QRectF(left / dpr, top / dpr, (right - left + 1) / dpr, (bottom - top + 1) / dpr)
        .toAlignedRect();
}
