// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class AnimationClock;
class QPointingDevice;

// The pause after a click on zero. The thread is never blocked: the window goes on painting
// what it shows (the zero message, and whatever is uncovered), and a close request ends the
// program at once; but for the length of the pause the notes stand still and every click
// waits, the pointer's events and a screen reader's presses alike. When the time is up the
// rest of the handler runs, inside the handlers' error guard, and then the waiting clicks are
// taken in the order they came. The pause runs by the animation clock's time: a test that
// injects that clock steps the pause with it.
class HeldPause : public QObject {
public:
    // Runs a part of a handler the way the window runs its handlers: a failure is reported to
    // the user and goes no further.
    using Guard = std::function<void(const std::function<void()>& part)>;

    HeldPause(AnimationClock& clock, Guard guard, QObject* parent = nullptr);
    ~HeldPause() override;

    void start(int milliseconds, std::function<void()> resume);
    bool holding() const { return due_.has_value(); }
    // Ends the pause once its time is up, and waits for the rest otherwise: the timer calls it,
    // and tests with an injected clock after stepping it.
    void checkTime();
    // A click that comes from elsewhere than the pointer: taken after the pause, in its turn
    // with the pointer's, when one is holding; at once otherwise.
    void takeClick(std::function<void()> click);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A held event of the pointer, kept as its values. Qt 6.4's events of one pointer share
    // their point, whose scene and screen positions each later event of that pointer
    // overwrites: a copy kept until the pause ends would be sent where the pointer went last.
    struct PointerEvent {
        QPointer<QObject> window;
        QEvent::Type type;
        QPointF position, scenePosition, globalPosition;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        quint64 timestamp;
        const QPointingDevice* device;
    };

    void finish();

    AnimationClock& clock_;
    Guard guard_;
    QTimer timer_;
    std::optional<qint64> due_; // when the pause ends, on the clock's time
    std::function<void()> resume_;
    std::vector<std::variant<PointerEvent, std::function<void()>>> waiting_;
};
