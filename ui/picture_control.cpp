// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_control.h"

#include "artwork_loader.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureControl::setPicture(const QString& path) {
    path_ = path;
    pixmap_ = loadArtwork(path);
    update();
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
