// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "click_tracker.h"
#include "window_drawn_control.h"

#include <QPixmap>

// A button that shows nothing but its glyph: centred in the normal and hover looks, one pixel
// lower while pressed. It clicks under the same rule as the static texts.
class PictureButton : public WindowDrawnControl {
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)

public:
    enum class Look { Normal, Hover, Pressed };

    explicit PictureButton(QWidget* parent = nullptr);

    QString glyph() const { return path_; }
    void setGlyph(const QString& path);
    bool hasGlyph() const { return !pixmap_.isNull(); }
    Look look() const { return look_; }
    QPoint glyphOrigin() const;

    void draw(QPainter& painter, QPoint origin, const QRect& exposed) const override;

    void setClickRule(const ClickRule* rule) { tracker_.setRule(rule); }
    // A click that comes from elsewhere than the mouse: a screen reader's press.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setLook(Look look);
    void press(QMouseEvent* event);

    QString path_;
    QPixmap pixmap_;
    Look look_ = Look::Normal;
    bool pointerInside_ = false; // tracked by hand while the button holds the mouse
    ClickTracker tracker_;
};
