// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_control.h"

#include "artwork_loader.h"
#include "picture_pixels.h"

#include <QMouseEvent>
#include <QPainter>

PictureControl::PictureControl(QWidget* parent) : WindowDrawnControl(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureControl::setPicture(const QString& path) {
    path_ = path;
    pixmap_ = loadArtwork(path);
    visibleFound_ = false;
    shape_ = QRect();
    clearMask();
    if (isVisible())
        fitToVisiblePixels();
    redraw();
}

void PictureControl::fitToVisiblePixels() {
    // Where every pixel of the picture is transparent the control changes nothing, so it
    // leaves that part out of its shape: it is then not drawn there (a note animating under
    // the empty corner of a hand), and Qt gives it no presses there, which go to the picture
    // beneath. Found when the picture first shows, which reads its pixels anyway.
    if (visibleFound_ || pixmap_.isNull() || !pixmap_.hasAlphaChannel())
        return;
    visibleFound_ = true;
    const QRect visible = visibleBounds(pixmap_) & rect();
    if (!visible.isEmpty() && visible != rect()) {
        shape_ = visible;
        setMask(visible);
    }
}

bool PictureControl::coversOpaquely(const QRect& area) const {
    if (!isVisibleTo(parentWidget()) || pixmap_.isNull() || pixmap_.hasAlphaChannel())
        return false;
    const QRect picture(QPoint(0, 0), pixmap_.deviceIndependentSize().toSize());
    return (picture & rect()).translated(pos()).contains(area);
}

void PictureControl::showEvent(QShowEvent*) {
    fitToVisiblePixels();
}

void PictureControl::draw(QPainter& painter, QPoint origin, const QRect& exposed) const {
    if (pixmap_.isNull())
        return;
    const QRect picture(QPoint(0, 0), pixmap_.deviceIndependentSize().toSize());
    QRect r = exposed & picture;
    if (!shape_.isNull())
        r &= shape_;
    if (r.isEmpty())
        return;
    const qreal dpr = pixmap_.devicePixelRatio();
    painter.drawPixmap(r.translated(origin), pixmap_,
                       QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
