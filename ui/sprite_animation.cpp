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
    stopFollowingClock();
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
    // leaves as it was. The place is marked for repainting in the window rather than in this
    // control: what is repainted is the same, but Qt then skips looking through every control
    // stacked above this one for opaque ones, at every frame.
    QWidget* window = parentWidget();
    if (window)
        window->update(frameRect().translated(pos()));
    else
        update(frameRect());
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

void SpriteAnimation::paintEvent(QPaintEvent*) {
    if (strip_.isNull())
        return;
    const qreal dpr = strip_.devicePixelRatio();
    const QSize frame = frameSize();
    const QRectF source((position() - 1) * frame.width() * dpr, 0, frame.width() * dpr,
                        frame.height() * dpr);
    // Qt clips a widget's painter to the region it repaints already: a clip of our own would
    // only cost its set-up, twice at every frame.
    QPainter painter(this);
    painter.drawPixmap(QRectF(frameRect()), strip_, source);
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
