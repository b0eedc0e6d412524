// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "held_pause.h"

#include "animation_clock.h"

#include <QCoreApplication>
#include <QEvent>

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

HeldPause::HeldPause(AnimationClock& clock, Guard guard, QObject* parent)
    : QObject(parent), clock_(clock), guard_(std::move(guard)) {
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
    clock_.hold();
    timer_.start(milliseconds);
}

void HeldPause::takeClick(std::function<void()> click) {
    if (holding())
        waiting_.emplace_back(std::move(click));
    else
        click();
}

bool HeldPause::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWindowType() || !isPointerEvent(event))
        return false;
    waiting_.emplace_back(PointerEvent(watched, event->clone()));
    return true;
}

void HeldPause::finish() {
    QCoreApplication::instance()->removeEventFilter(this);
    // The rest of the handler (the reset) hides the notes before the clock counts the pause as
    // its one tick: released first, the clock would draw the shown notes one frame on for the
    // moment before the reset hides them.
    guard_(std::exchange(resume_, {}));
    clock_.release();
    // What waited is taken in its order. A click on zero among it starts the next pause, which
    // holds the rest again: the pointer's events through the filter, the other clicks here.
    for (auto& waiting : std::exchange(waiting_, {})) {
        if (auto* pointer = std::get_if<PointerEvent>(&waiting)) {
            if (pointer->first)
                QCoreApplication::sendEvent(pointer->first, pointer->second.get());
        } else {
            takeClick(std::move(std::get<std::function<void()>>(waiting)));
        }
    }
}
