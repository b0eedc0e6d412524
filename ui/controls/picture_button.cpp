// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_button.h"

#include "artwork_loader.h"

#include <QPainter>

PictureButton::PictureButton(QWidget* parent) : WindowDrawnControl(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setGlyph(const QString& path) {
    path_ = path;
    pixmap_ = loadArtwork(path);
    redraw();
}

QPoint PictureButton::glyphOrigin() const {
    const QSize glyph = pixmap_.deviceIndependentSize().toSize();
    QPoint origin((width() - glyph.width()) / 2, (height() - glyph.height()) / 2);
    if (look_ == Look::Pressed)
        origin.ry() += 1;
    return origin;
}

void PictureButton::setLook(Look look) {
    if (look == look_)
        return;
    look_ = look;
    redraw();
}

void PictureButton::draw(QPainter& painter, QPoint origin, const QRect&) const {
    if (pixmap_.isNull())
        return;
    // The painter is clipped to what is repainted, not to the button: a glyph larger than the
    // button is cut at its edges here, as Qt would cut it for a button painting itself.
    const QRect glyph(glyphOrigin(), pixmap_.deviceIndependentSize().toSize());
    const bool cut = !rect().contains(glyph);
    if (cut) {
        painter.save();
        painter.setClipRect(rect().translated(origin), Qt::IntersectClip);
    }
    painter.drawPixmap(glyph.topLeft() + origin, pixmap_);
    if (cut)
        painter.restore();
}

void PictureButton::press(QMouseEvent* event) {
    tracker_.press(this, event);
    if (event->button() == Qt::LeftButton) {
        pointerInside_ = true;
        setLook(Look::Pressed);
    }
    event->accept();
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    press(event);
}
void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
    // While held, Qt keeps the mouse here and sends no enter or leave: follow the pointer.
    // Leaving gives the normal look and coming back the hover look, never the pressed one.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != pointerInside_) {
        pointerInside_ = inside;
        setLook(inside ? Look::Hover : Look::Normal);
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = tracker_.release(this, event);
    if (event->button() == Qt::LeftButton)
        setLook(rect().contains(event->position().toPoint()) ? Look::Hover : Look::Normal);
    event->accept();
    if (click)
        emit clicked();
}

void PictureButton::enterEvent(QEnterEvent*) {
    setLook(Look::Hover);
}

void PictureButton::leaveEvent(QEvent*) {
    setLook(Look::Normal);
}
