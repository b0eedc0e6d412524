// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window_drawn_control.h"

#include <QPixmap>
#include <QPointer>

class AnimationClock;

// A looping sprite cut from a strip of equal frames laid side by side. The frame shown is
// that of the shared clock, so showing and hiding never restart or stop the animation.
class SpriteAnimation : public WindowDrawnControl {
    Q_OBJECT
    Q_PROPERTY(QString sprite READ sprite WRITE setSprite)
    Q_PROPERTY(int spriteCount READ spriteCount WRITE setSpriteCount)
    Q_PROPERTY(int animSpeed READ animSpeed WRITE setAnimSpeed)

public:
    explicit SpriteAnimation(QWidget* parent = nullptr);
    ~SpriteAnimation() override;

    QString sprite() const { return path_; }
    void setSprite(const QString& path);
    int spriteCount() const { return count_; }
    void setSpriteCount(int count);
    int animSpeed() const { return speed_; }
    void setAnimSpeed(int ms) { speed_ = ms; }
    bool hasSprite() const { return !strip_.isNull(); }

    void setClock(AnimationClock* clock);
    int position() const;    // 1-based frame shown now
    QRect frameRect() const; // where the frame is drawn, in control coordinates

    void draw(QPainter& painter, QPoint origin, const QRect& exposed) const override;
    bool coversOpaquely(const QRect& area) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSize frameSize() const; // in device-independent pixels
    void followClock();
    void stopFollowingClock();
    void showNextFrame();

    QString path_;
    QPixmap strip_;
    int count_ = 1;
    int speed_ = 0; // none until the description gives one, which the window checks
    QPointer<AnimationClock> clock_;
    QMetaObject::Connection tickConnection_; // while shown
};
