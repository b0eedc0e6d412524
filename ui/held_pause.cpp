// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "held_pause.h"

#include "animation_clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// What the pointer sends. A touch that no control takes comes back from Qt as these too.
bool isPointerEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace

HeldPause::HeldPause(QWidget& window) : QObject(&window), window_(window) {
    timer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: 100 ms off the pause the player is promised.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &HeldPause::finish);
}

HeldPause::~HeldPause() {
    if (holding())
        QCoreApplication::instance()->removeEventFilter(this);
}

void HeldPause::start(int milliseconds, std::function<void()> resume) {
    resume_ = std::move(resume);
    // Events reach the window's native window first, which hands them to its controls: held
    // there, they reach no control at all.
    QCoreApplication::instance()->installEventFilter(this);
    holdNotes(true);
    timer_.start(milliseconds);
}

bool HeldPause::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWindowType() || !isPointerEvent(event))
        return false;
    waiting_.emplace_back(watched, event->clone());
    return true;
}

void HeldPause::finish() {
    QCoreApplication::instance()->removeEventFilter(this);
    holdNotes(false);
    std::exchange(resume_, {})();
    for (auto& [receiver, event] : std::exchange(waiting_, {}))
        if (receiver)
            QCoreApplication::sendEvent(receiver, event.get());
}

void HeldPause::holdNotes(bool hold) {
    // The notes stay on screen, drawn whenever the window repaints, at the frame they reached:
    // their clock stands still, as it does while a desktop window's thread sleeps.
    auto* clock = window_.findChild<AnimationClock*>(QString(), Qt::FindDirectChildrenOnly);
    if (!clock)
        return;
    if (hold)
        clock->hold();
    else
        clock->release();
}
