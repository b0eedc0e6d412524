// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

// One clock for every sprite animation of the window. Positions follow from the time since
// the clock was made (k ticks of one period each), so an animation hidden for a while shows
// the frame it has reached when it comes back. The timer only runs while some animation is
// visible: hidden animations cost no wake-ups at all.
class AnimationClock : public QObject {
    Q_OBJECT

public:
    using Now = std::function<qint64()>; // milliseconds on a monotonic clock

    explicit AnimationClock(int periodMs, Now now = {}, QObject* parent = nullptr);

    qint64 ticks() const;
    bool running() const { return timer_.isActive(); }

    void attach(QWidget* animation); // it became visible
    void detach(QWidget* animation); // it was hidden

    // Repaints the visible animations and waits for the next tick; public so tests with an
    // injected clock can step it.
    void tick();

private:
    void schedule();

    int period_;
    Now now_;
    qint64 origin_;
    QElapsedTimer elapsed_;
    QTimer timer_;
    std::vector<QWidget*> visible_;
};
