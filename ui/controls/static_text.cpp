// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "static_text.h"

#include <QPainter>
#include <QTextLayout>

StaticText::StaticText(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without words it draws nothing: Qt then skips it when it repaints what lies beneath (a
    // hotspot over an animated note, at every frame), instead of handing it a paint event.
    setUpdatesEnabled(false);
}

void StaticText::setText(const QString& text) {
    if (text == text_)
        return;
    update(); // the old words give way to what lies beneath
    text_ = text;
    setUpdatesEnabled(!text_.isEmpty());
    update();
    emit textChanged(text_);
}

void StaticText::setFontFace(const QString& family) {
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

void StaticText::setEmPixels(int pixels) {
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

void StaticText::setBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void StaticText::setTextColor(const QColor& color) {
    color_ = color;
    update();
}

void StaticText::paintEvent(QPaintEvent*) {
    if (text_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    // Lines advance by the font's height without its external leading: some Didone faces
    // carry a generous leading that would push the last line of the box out of sight.
    const QFontMetricsF metrics(font());
    QTextLayout layout(text_, font(), this);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y));
        y += metrics.height();
        if (y - metrics.height() >= height())
            break;
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(0, 0));
}

void StaticText::mousePressEvent(QMouseEvent* event) {
    tracker_.press(this, event);
    event->accept();
}

void StaticText::mouseDoubleClickEvent(QMouseEvent* event) {
    tracker_.press(this, event);
    event->accept();
}

void StaticText::mouseReleaseEvent(QMouseEvent* event) {
    if (tracker_.release(this, event))
        emit clicked();
    event->accept();
}
