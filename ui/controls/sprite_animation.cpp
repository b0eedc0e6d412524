// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sprite_animation.h"

#include "animation_clock.h"
#include "artwork_loader.h"

#include <QMouseEvent>
#include <QPainter>

SpriteAnimation::SpriteAnimation(QWidget* parent) : WindowDrawnControl(parent) {
    setFocusPolicy(Qt::NoFocus);
}

SpriteAnimation::~SpriteAnimation() {
    stopFollowingClock();
}

void SpriteAnimation::setSprite(const QString& path) {
    path_ = path;
    strip_ = loadArtwork(path);
    redraw();
}

void SpriteAnimation::setSpriteCount(int count) {
    count_ = std::max(1, count);
    redraw();
}

void SpriteAnimation::setClock(AnimationClock* clock) {
    stopFollowingClock();
    clock_ = clock;
    if (isVisible())
        followClock();
}

void SpriteAnimation::followClock() {
    if (!clock_)
        return;
    // Only a shown note listens to the ticks: the other 35 of the window cost a tick nothing.
    if (!tickConnection_)
        tickConnection_ =
            connect(clock_, &AnimationClock::ticked, this, &SpriteAnimation::showNextFrame);
    clock_->attach(this);
}

void SpriteAnimation::stopFollowingClock() {
    disconnect(tickConnection_);
    if (clock_)
        clock_->detach(this);
}

void SpriteAnimation::showNextFrame() {
    // Only the frame changes: the columns beside it show what lies beneath, which a tick
    // leaves as it was.
    redraw(frameRect());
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

void SpriteAnimation::draw(QPainter& painter, QPoint origin, const QRect&) const {
    if (strip_.isNull())
        return;
    const qreal dpr = strip_.devicePixelRatio();
    const QSize frame = frameSize();
    const QRectF source((position() - 1) * frame.width() * dpr, 0, frame.width() * dpr,
                        frame.height() * dpr);
    // The frame lies within the control, and the painter is clipped to what is repainted
    // already: a clip of our own would only cost its set-up, twice at every frame.
    painter.drawPixmap(QRectF(frameRect().translated(origin)), strip_, source);
}

bool SpriteAnimation::coversOpaquely(const QRect& area) const {
    // A strip without alpha has no see-through pixel, and a frame drawn at its own size fills
    // its rectangle: under it, at every tick, lies only what it hides.
    if (isHidden() || strip_.isNull() || strip_.hasAlphaChannel())
        return false;
    const QRect frame = frameRect();
    return frame.size() == frameSize() && frame.translated(pos()).contains(area);
}

void SpriteAnimation::showEvent(QShowEvent*) {
    followClock();
}

void SpriteAnimation::hideEvent(QHideEvent*) {
    stopFollowingClock();
}

void SpriteAnimation::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
