// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class PictureCanvas;
class QWidget;

// One clock for every sprite animation of the window, counting ticks of one period each.
// While some animation is visible, every tick the event loop delivers advances the count by
// exactly one: a late tick is one step, so a busy machine slows the notes rather than
// skipping frames. While nothing is visible the timer does not run at all (no wake-ups) and
// the count follows the time instead, which nobody sees: an animation hidden for a while
// shows the frame it has reached when it comes back.
class AnimationClock : public QObject {
    Q_OBJECT

public:
    using Now = std::function<qint64()>; // milliseconds on a monotonic clock

    // Each tick's changes are painted on `canvas` in one pass, once every shown animation has
    // had the tick; without a canvas (tests of the count alone) nothing is painted.
    explicit AnimationClock(int periodMs, PictureCanvas* canvas = nullptr, Now now = {},
                            QObject* parent = nullptr);

    qint64 ticks() const;
    qint64 now() const { return now_(); } // the clock the window's time runs by
    bool running() const { return timer_.isActive(); }

    void attach(QWidget* animation); // it became visible
    void detach(QWidget* animation); // it was hidden

    // For the zero pause: the count stands still from hold() to release(), and the whole
    // pause counts as one tick, for the animations shown and hidden alike.
    void hold();
    void release();

    // For a player who asked for less motion: every animation shows its first frame and the
    // timer stays off until setStill(false), a zero pause meanwhile included; the count then
    // goes on from where it stood.
    void setStill(bool still);
    bool still() const { return still_; }

    // One tick delivered: advances the count and tells the visible animations (ticked()).
    // Public so tests with an injected clock can step it.
    void tick();

signals:
    void ticked(); // the count advanced while some animation is visible

private:
    void catchUpWithTime();
    void advance();
    // Tells the shown animations their frame may have changed, painted in one pass.
    void showFrames();
    void schedule();

    int period_;
    PictureCanvas* canvas_;
    Now now_;
    qint64 count_ = 0;
    qint64 lastTick_; // when count_ was due, on now_'s clock
    bool held_ = false;
    bool still_ = false;
    QElapsedTimer elapsed_;
    QTimer timer_;
    std::vector<QWidget*> visible_;
};
