// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "held_pause.h"

#include "animation_clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include <utility>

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
    connect(&timer_, &QTimer::timeout, this, &HeldPause::checkTime);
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
    due_ = clock_.now() + milliseconds;
    timer_.start(milliseconds);
}

void HeldPause::checkTime() {
    if (!holding())
        return;
    const qint64 left = *due_ - clock_.now();
    if (left > 0)
        timer_.start(int(left));
    else
        finish();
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
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    // Qt follows the second press of a double click with a MouseButtonDblClick, and the window
    // gives its widgets only the latter, by a mark on the press that a held event does not keep.
    if (mouse->type() == QEvent::MouseButtonDblClick && !waiting_.empty())
        if (auto* press = std::get_if<PointerEvent>(&waiting_.back());
            press && press->window == watched && press->type == QEvent::MouseButtonPress &&
            press->button == mouse->button() && press->timestamp == mouse->timestamp() &&
            press->position == mouse->position())
            waiting_.pop_back();
    waiting_.emplace_back(PointerEvent{watched, mouse->type(), mouse->position(),
                                       mouse->scenePosition(), mouse->globalPosition(),
                                       mouse->button(), mouse->buttons(), mouse->modifiers(),
                                       mouse->timestamp(), mouse->pointingDevice()});
    return true;
}

void HeldPause::finish() {
    timer_.stop();
    due_.reset();
    QCoreApplication::instance()->removeEventFilter(this);
    // The rest of the handler (the reset) hides the notes before the clock counts the pause as
    // its one tick: released first, the clock would draw the shown notes one frame on for the
    // moment before the reset hides them.
    guard_(std::exchange(resume_, {}));
    // A rest that paused again keeps the clock held for that pause.
    if (!holding())
        clock_.release();
    // What waited is taken in its order. A click on zero among it starts the next pause, which
    // holds the rest again: the pointer's events through the filter, the other clicks here.
    for (auto& waiting : std::exchange(waiting_, {})) {
        if (auto* pointer = std::get_if<PointerEvent>(&waiting)) {
            if (pointer->window) {
                QMouseEvent again(pointer->type, pointer->position, pointer->scenePosition,
                                  pointer->globalPosition, pointer->button, pointer->buttons,
                                  pointer->modifiers, pointer->device);
                again.setTimestamp(pointer->timestamp);
                QCoreApplication::sendEvent(pointer->window, &again);
            }
        } else {
            takeClick(std::move(std::get<std::function<void()>>(waiting)));
        }
    }
}
