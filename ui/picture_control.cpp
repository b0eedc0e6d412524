// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_control.h"

#include "artwork_loader.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The smallest rectangle, in device-independent pixels, that holds every pixel of `picture`
// that is not fully transparent; empty when none is.
QRect visibleBounds(const QPixmap& picture) {
    QImage image = picture.toImage(); // a raster pixmap shares its pixels
    if (image.format() != QImage::Format_ARGB32_Premultiplied &&
        image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
    if (top == image.height())
        return {};
    int bottom = image.height() - 1;
    while (rowClear(bottom))
        --bottom;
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
    const qreal dpr = picture.devicePixelRatio();
    return QRectF(left / dpr, top / dpr, (right - left + 1) / dpr, (bottom - top + 1) / dpr)
        .toAlignedRect();
}

} // namespace

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureControl::setPicture(const QString& path) {
    path_ = path;
    pixmap_ = loadArtwork(path);
    visibleFound_ = false;
    clearMask();
    if (isVisible())
        fitToVisiblePixels();
    update();
}

void PictureControl::fitToVisiblePixels() {
    // Where every pixel of the picture is transparent the control changes nothing, so it
    // leaves that part out of its shape: Qt then neither repaints it there (a note animating
    // under the empty corner of a hand) nor gives it presses there, which go to the picture
    // beneath. Found when the picture first shows, which reads its pixels anyway.
    if (visibleFound_ || pixmap_.isNull() || !pixmap_.hasAlphaChannel())
        return;
    visibleFound_ = true;
    const QRect visible = visibleBounds(pixmap_) & rect();
    if (!visible.isEmpty() && visible != rect())
        setMask(visible);
}

bool PictureControl::coversOpaquely(const QRect& area) const {
    if (pixmap_.isNull() || pixmap_.hasAlphaChannel() || !isVisibleTo(parentWidget()))
        return false;
    const QRect picture(QPoint(0, 0), pixmap_.deviceIndependentSize().toSize());
    return (picture & rect()).translated(pos()).contains(area);
}

void PictureControl::showEvent(QShowEvent*) {
    fitToVisiblePixels();
}

void PictureControl::paintEvent(QPaintEvent* event) {
    if (pixmap_.isNull())
        return;
    // Copy each exposed rectangle on its own: an unscaled rectangle is a plain blit, while a
    // clip region with several rectangles (two animated notes over the table) sends every
    // pixel through the general blending path, at each animation frame.
    const qreal dpr = pixmap_.devicePixelRatio();
    const QRect picture(QPoint(0, 0), pixmap_.deviceIndependentSize().toSize());
    QPainter painter(this);
    for (const QRect& exposed : event->region()) {
        const QRect r = exposed & picture;
        if (r.isEmpty())
            continue;
        painter.drawPixmap(r, pixmap_,
                           QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    }
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
