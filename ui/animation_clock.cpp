// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation_clock.h"

#include <QWidget>

#include <algorithm>

AnimationClock::AnimationClock(int periodMs, Now now, QObject* parent)
    : QObject(parent), period_(std::max(1, periodMs)), now_(std::move(now)) {
    if (!now_) {
        elapsed_.start();
        now_ = [this] { return elapsed_.elapsed(); };
    }
    origin_ = now_();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AnimationClock::tick);
}

qint64 AnimationClock::ticks() const {
    return (now_() - origin_) / period_;
}

void AnimationClock::attach(QWidget* animation) {
    if (std::find(visible_.begin(), visible_.end(), animation) == visible_.end())
        visible_.push_back(animation);
    if (!timer_.isActive())
        schedule();
}

void AnimationClock::detach(QWidget* animation) {
    visible_.erase(std::remove(visible_.begin(), visible_.end(), animation), visible_.end());
    if (visible_.empty())
        timer_.stop();
}

void AnimationClock::tick() {
    for (QWidget* animation : visible_)
        animation->update();
    if (!visible_.empty())
        schedule();
}

void AnimationClock::schedule() {
    // Wake at the next tick boundary rather than every period from now, so the frames stay in
    // step with the time since creation however late a wake-up comes.
    const qint64 elapsed = now_() - origin_;
    const qint64 next = (elapsed / period_ + 1) * period_;
    timer_.start(int(next - elapsed));
}
