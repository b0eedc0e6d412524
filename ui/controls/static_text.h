// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "click_tracker.h"

#include <QColor>
#include <QWidget>

// A see-through text control: no fill of its own, its text drawn in its colour straight over
// whatever the window painted beneath, wrapped at word boundaries and cut at the bottom edge.
// With an empty text it is an invisible area that takes clicks (the table's hotspots).
class StaticText : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString fontFace READ fontFace WRITE setFontFace)
    Q_PROPERTY(int emPixels READ emPixels WRITE setEmPixels)
    Q_PROPERTY(bool bold READ bold WRITE setBold)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    explicit StaticText(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QString fontFace() const { return font().family(); }
    void setFontFace(const QString& family);
    int emPixels() const { return font().pixelSize(); }
    void setEmPixels(int pixels);
    bool bold() const { return font().bold(); }
    void setBold(bool bold);
    QColor textColor() const { return color_; }
    void setTextColor(const QColor& color);

    void setClickRule(const ClickRule* rule) { tracker_.setRule(rule); }
    // A click that comes from elsewhere than the mouse: a screen reader's press.
    void click() { emit clicked(); }

signals:
    void clicked();
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString text_;
    QColor color_{Qt::black};
    ClickTracker tracker_;
};
