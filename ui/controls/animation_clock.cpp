// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation_clock.h"

#include "picture_canvas.h"

#include <algorithm>
#include <utility>

AnimationClock::AnimationClock(int periodMs, PictureCanvas* canvas, Now now, QObject* parent)
    : QObject(parent), period_(std::max(1, periodMs)), canvas_(canvas), now_(std::move(now)) {
    if (!now_) {
        elapsed_.start();
        now_ = [this] { return elapsed_.elapsed(); };
    }
    lastTick_ = now_();
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AnimationClock::tick);
}

qint64 AnimationClock::ticks() const {
    if (still_)
        return 0;
    if (held_ || !visible_.empty())
        return count_;
    return count_ + (now_() - lastTick_) / period_;
}

void AnimationClock::catchUpWithTime() {
    const qint64 passed = (now_() - lastTick_) / period_;
    count_ += passed;
    lastTick_ += passed * period_;
}

void AnimationClock::attach(QWidget* animation) {
    if (!held_ && visible_.empty())
        catchUpWithTime();
    if (std::find(visible_.begin(), visible_.end(), animation) == visible_.end())
        visible_.push_back(animation);
    if (!held_ && !still_ && !timer_.isActive())
        schedule();
}

void AnimationClock::detach(QWidget* animation) {
    visible_.erase(std::remove(visible_.begin(), visible_.end(), animation), visible_.end());
    // From here the count follows the time again, from the last tick delivered.
    if (visible_.empty())
        timer_.stop();
}

void AnimationClock::hold() {
    if (held_)
        return;
    if (visible_.empty())
        catchUpWithTime();
    held_ = true;
    timer_.stop();
}

void AnimationClock::release() {
    if (!held_)
        return;
    held_ = false;
    if (still_)
        return;
    lastTick_ = now_() - period_; // so advance() counts the pause as the tick just delivered
    advance();
}

void AnimationClock::tick() {
    if (held_ || still_ || visible_.empty())
        return; // the count follows the time, not the timer
    advance();
}

void AnimationClock::setStill(bool still) {
    if (still == still_)
        return;
    if (!still_ && !held_ && visible_.empty())
        catchUpWithTime();
    still_ = still;
    if (still_) {
        timer_.stop();
    } else {
        lastTick_ = now_();
        if (!held_ && !visible_.empty())
            schedule();
    }
    // The shown animations move to the frame the count now gives, as at a tick.
    showFrames();
}

void AnimationClock::showFrames() {
    if (visible_.empty())
        return;
    if (canvas_)
        canvas_->gather();
    emit ticked();
    if (canvas_)
        canvas_->flush();
}

void AnimationClock::advance() {
    ++count_;
    lastTick_ += period_;
    if (visible_.empty())
        return;
    showFrames();
    // From the first tick on the timer repeats by itself: Qt's precise timers put the next tick
    // a period after the one due, or a period from now when a whole period went by, as the
    // count does, and the event loop is spared registering and removing a timer at every frame.
    if (!timer_.isActive()) {
        timer_.setSingleShot(false);
        timer_.start(period_);
    }
}

void AnimationClock::schedule() {
    // The first tick after a start is due a period after the last one counted.
    timer_.setSingleShot(true);
    timer_.start(int(std::max<qint64>(0, lastTick_ + period_ - now_())));
}
