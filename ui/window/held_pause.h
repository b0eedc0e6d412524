// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

class AnimationClock;
class QEvent;

// The pause after a click on zero. The thread is never blocked: the window goes on painting
// what it shows (the zero message, and whatever is uncovered), and a close request ends the
// program at once; but for the length of the pause the notes stand still and every click
// waits, the pointer's events and a screen reader's presses alike. When the time is up the
// rest of the handler runs, inside the handlers' error guard, and then the waiting clicks are
// taken in the order they came.
class HeldPause : public QObject {
public:
    // Runs a part of a handler the way the window runs its handlers: a failure is reported to
    // the user and goes no further.
    using Guard = std::function<void(const std::function<void()>& part)>;

    HeldPause(AnimationClock& clock, Guard guard, QObject* parent = nullptr);
    ~HeldPause() override;

    void start(int milliseconds, std::function<void()> resume);
    bool holding() const { return timer_.isActive(); }
    // A click that comes from elsewhere than the pointer: taken after the pause, in its turn
    // with the pointer's, when one is holding; at once otherwise.
    void takeClick(std::function<void()> click);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using PointerEvent = std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>;

    void finish();

    AnimationClock& clock_;
    Guard guard_;
    QTimer timer_;
    std::function<void()> resume_;
    std::vector<std::variant<PointerEvent, std::function<void()>>> waiting_;
};
