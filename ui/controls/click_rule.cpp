// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "click_rule.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include <cstdlib>

void ClickRule::watch(QWidget& window) {
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
}

void ClickRule::notePress(const QObject* control, Qt::MouseButton button, qint64 timestampMs,
                          QPoint globalPos, int doubleClickMs) {
    const auto& p = pairable_;
    const bool secondOfDouble = p && p->control == control && p->button == button &&
                                timestampMs - p->time >= 0 &&
                                timestampMs - p->time <= doubleClickMs &&
                                std::abs(globalPos.x() - p->pos.x()) <= kMaxDistance &&
                                std::abs(globalPos.y() - p->pos.y()) <= kMaxDistance;
    lastControl_ = control;
    lastBegins_ = !secondOfDouble;
    if (secondOfDouble)
        pairable_.reset(); // a static text takes no triple clicks: the next press clicks again
    else
        pairable_ = Press{control, button, timestampMs, globalPos};
}

bool ClickRule::pressBeginsClick(const QObject* control) const {
    return control == lastControl_ && lastBegins_;
}

bool ClickRule::eventFilter(QObject* watched, QEvent* event) {
    // Qt reports the second press of its own double clicks as MouseButtonDblClick instead of
    // a press; to this rule both are presses.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        notePress(watched, mouse->button(), qint64(mouse->timestamp()),
                  mouse->globalPosition().toPoint(),
                  QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }
    return false;
}
