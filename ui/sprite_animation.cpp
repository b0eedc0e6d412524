// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sprite_animation.h"

#include "animation_clock.h"
#include "artwork_loader.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

SpriteAnimation::SpriteAnimation(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

SpriteAnimation::~SpriteAnimation() {
    if (clock_)
        clock_->detach(this);
}

void SpriteAnimation::setSprite(const QString& path) {
    path_ = path;
    strip_ = loadArtwork(path);
    update();
}

void SpriteAnimation::setSpriteCount(int count) {
    count_ = std::max(1, count);
    update();
}

void SpriteAnimation::setClock(AnimationClock* clock) {
    if (clock_) {
        clock_->detach(this);
        disconnect(clock_, nullptr, this, nullptr);
    }
    clock_ = clock;
    if (!clock_)
        return;
    // Only the frame changes: the columns beside it show what lies beneath, which a tick
    // leaves as it was.
    connect(clock_, &AnimationClock::ticked, this, [this] {
        if (isVisible())
            update(frameRect());
    });
    if (isVisible())
        clock_->attach(this);
}

int SpriteAnimation::position() const {
    return clock_ ? int(clock_->ticks() % count_) + 1 : 1;
}

QSize SpriteAnimation::frameSize() const {
    const QSize strip = strip_.deviceIndependentSize().toSize();
    return {strip.width() / count_, strip.height()};
}

QRect SpriteAnimation::frameRect() const {
    // Fitted into the control keeping its proportions, never enlarged, and centred.
    QSize fitted = frameSize();
    if (fitted.width() > width() || fitted.height() > height())
        fitted = fitted.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void SpriteAnimation::paintEvent(QPaintEvent* event) {
    if (strip_.isNull())
        return;
    const qreal dpr = strip_.devicePixelRatio();
    const QSize frame = frameSize();
    const QRectF source((position() - 1) * frame.width() * dpr, 0, frame.width() * dpr,
                        frame.height() * dpr);
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(QRectF(frameRect()), strip_, source);
}

void SpriteAnimation::showEvent(QShowEvent*) {
    if (clock_)
        clock_->attach(this);
}

void SpriteAnimation::hideEvent(QHideEvent*) {
    if (clock_)
        clock_->detach(this);
}

void SpriteAnimation::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
