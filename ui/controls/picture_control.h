// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window_drawn_control.h"

#include <QPixmap>

// A still picture drawn at its natural size from the control's top-left corner, clipped to the
// control; transparent pixels show what lies beneath. It takes presses and does nothing with
// them, so a press on it never falls through to a control below, except outside the smallest
// rectangle that holds the picture's visible pixels: there it goes to the picture beneath.
class PictureControl : public WindowDrawnControl {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    explicit PictureControl(QWidget* parent = nullptr);

    QString picture() const { return path_; }
    void setPicture(const QString& path);
    bool hasPicture() const { return !pixmap_.isNull(); }

    void draw(QPainter& painter, QPoint origin, const QRect& exposed) const override;
    bool coversOpaquely(const QRect& area) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fitToVisiblePixels();

    QString path_;
    QPixmap pixmap_;
    bool visibleFound_ = false; // the shape fitted to the picture's visible pixels
    QRect shape_;               // the rectangle the shape was cut to; null while it is whole
};
